-- The layer standard as the earthwork tests need it: the zero lines' layer.
CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE, [所属模块] TEXT(255));
INSERT INTO [kvvrtcgl] VALUES ('PP-TF-0L', '土方零线', 1, 'CONTINUOUS', 0.18, '土方');
