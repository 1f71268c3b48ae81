-- A layer standards database of the older five-column layout, without an
-- "AXIS" row.
CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE, [所属模块] TEXT(255));
CREATE TABLE [YUXLayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] TEXT(255));
INSERT INTO [YUXLayer] VALUES ('OLD1', '旧层一', 3, 'CONTINUOUS', '25');
INSERT INTO [YUXLayer] VALUES ('OLD2', '旧层二', 4, 'CONTINUOUS', '35');
