-- The layer standard as the openers' tests need it: the overlay design's
-- three layers.
CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE, [所属模块] TEXT(255));
INSERT INTO [kvvrtcgl] VALUES ('pp-jlbq-sjx', '加铺设计线', 1, 'CONTINUOUS', 0.25, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('pp-jlbq-zrx', '旧路面线', 2, 'CONTINUOUS', 0.25, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('pp-jlbq-comm', '加铺标注', 3, 'CONTINUOUS', 0.18, '纵断面');
