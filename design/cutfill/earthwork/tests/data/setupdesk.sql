-- The layer standard as the module's tests need it: the zero lines', the
-- networks' and the contours' layers, and the two other tables searched
-- for a name the first lacks.
CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE, [所属模块] TEXT(255));
INSERT INTO [kvvrtcgl] VALUES ('PP-TF-0L', '土方零线', 1, 'CONTINUOUS', 0.18, '土方');
INSERT INTO [kvvrtcgl] VALUES ('PP-ZR-SJW', '自然三角网', 8, 'CONTINUOUS', 0.18, '土方');
INSERT INTO [kvvrtcgl] VALUES ('PP-SJ-SJW', '设计三角网', 6, 'CONTINUOUS', 0.18, '土方');
INSERT INTO [kvvrtcgl] VALUES ('PP-DX-DGXZ', '自然等高线', 3, 'CONTINUOUS', 0.18, '土方');
INSERT INTO [kvvrtcgl] VALUES ('PP-DX-DGXS', '设计等高线', 2, 'CONTINUOUS', 0.18, '土方');
CREATE TABLE [YUXLayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] INTEGER);
CREATE TABLE [PELVALayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] INTEGER);
INSERT INTO [kvvrtcgl] VALUES ('PP-DX-3D', '自然三维地形', 3, 'CONTINUOUS', 0.18, '土方');
INSERT INTO [kvvrtcgl] VALUES ('PP-SJ-3D', '设计三维地形', 2, 'CONTINUOUS', 0.18, '土方');
INSERT INTO [kvvrtcgl] VALUES ('PP-DX-PT', '自然标高点', 3, 'CONTINUOUS', 0.18, '土方');
INSERT INTO [kvvrtcgl] VALUES ('PP-SJ-PT', '设计标高点', 2, 'CONTINUOUS', 0.18, '土方');
INSERT INTO [kvvrtcgl] VALUES ('TF-SUB-BJ', '子区域边界', 4, 'CONTINUOUS', 0.18, '土方');
