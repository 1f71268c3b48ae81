-- A layer standards database of the current layout: this module's rows (7)
-- and a row of another module; a name "FAIL" cannot be stored, so a test
-- can make an insert fail.
CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE, [所属模块] TEXT(255));
CREATE TABLE [PELVALayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE);
CREATE TABLE [YUXLayer] ([图层名] TEXT(255) CHECK ([图层名] <> 'FAIL'), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] TEXT(255), [所属模块] INTEGER);
INSERT INTO [YUXLayer] VALUES ('AXIS', '道路中心线', 1, 'CONTINUOUS', '30', 7);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_剖面线', '剖面线', 6, 'CONTINUOUS', '25', 7);
INSERT INTO [YUXLayer] VALUES ('OTHER', '其他模块', 2, 'CONTINUOUS', '18', 3);
