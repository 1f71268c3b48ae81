-- The layer standard as the wall sheets' tests need it: the sheets' eight
-- layers.
CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE, [所属模块] TEXT(255));
INSERT INTO [kvvrtcgl] VALUES ('DTQ-ZRX', '挡墙自然线', 3, 'CONTINUOUS', 0.18, '横断面');
INSERT INTO [kvvrtcgl] VALUES ('DTQ-SSF', '挡墙伸缩缝', 2, 'CONTINUOUS', 0.18, '横断面');
INSERT INTO [kvvrtcgl] VALUES ('DTQ-SJX', '挡墙设计线', 1, 'CONTINUOUS', 0.25, '横断面');
INSERT INTO [kvvrtcgl] VALUES ('DTQ-LM', '挡墙立面', 7, 'CONTINUOUS', 0.25, '横断面');
INSERT INTO [kvvrtcgl] VALUES ('DTQ-PM', '挡墙平面', 7, 'CONTINUOUS', 0.25, '横断面');
INSERT INTO [kvvrtcgl] VALUES ('DTQ-BZ', '挡墙标注', 4, 'CONTINUOUS', 0.18, '横断面');
INSERT INTO [kvvrtcgl] VALUES ('DTQ-BT', '挡墙标尺', 7, 'CONTINUOUS', 0.18, '横断面');
INSERT INTO [kvvrtcgl] VALUES ('DTQ-AXIS', '挡墙道路中线', 1, 'CENTER', 0.18, '横断面');
