-- The layer standard of the settings database, as the tests need it: the
-- road product's table with the owning module column, the interchange and
-- old-road tables without it (their weights in hundredths of a millimetre).
CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE, [所属模块] TEXT(255));
INSERT INTO [kvvrtcgl] VALUES ('ROAD', '道路中线', 1, 'CONTINUOUS', 0.25, '道路');
INSERT INTO [kvvrtcgl] VALUES ('THIN', '细线', 2, 'CONTINUOUS', 0.009, '道路');
INSERT INTO [kvvrtcgl] VALUES ('PLAIN', '默认线宽', 3, 'CONTINUOUS', 0, '道路');
INSERT INTO [kvvrtcgl] VALUES ('PP-PM-TK', '图框', 7, 'CONTINUOUS', 0.3, '道路');
INSERT INTO [kvvrtcgl] VALUES ('VR''Q', '引号', 4, 'CONTINUOUS', 0.5, '道路');
CREATE TABLE [YUXLayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE);
INSERT INTO [YUXLayer] VALUES ('RAMP', '匝道', 5, 'CONTINUOUS', 25);
CREATE TABLE [PELVALayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE);
INSERT INTO [PELVALayer] VALUES ('OLDROAD', '旧路', 6, 'CONTINUOUS', 30);
INSERT INTO [PELVALayer] VALUES ('RAMP', '旧路匝道', 1, 'CONTINUOUS', 50);
