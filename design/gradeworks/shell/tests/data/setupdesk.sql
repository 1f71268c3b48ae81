-- The layer standard as the module's tests need it: the overlay design's
-- three layers, the twelve layers of the profile sheets and the sheet
-- border's layer.
CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE, [所属模块] TEXT(255));
INSERT INTO [kvvrtcgl] VALUES ('pp-jlbq-sjx', '加铺设计线', 1, 'CONTINUOUS', 0.25, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('pp-jlbq-zrx', '旧路面线', 2, 'CONTINUOUS', 0.25, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('pp-jlbq-comm', '加铺标注', 3, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('纵断_设计线', '设计线', 1, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('纵断_地面线', '地面线', 2, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('纵断_高程网格', '高程网格', 8, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('纵断_表头', '表头', 7, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('纵断_分栏线', '分栏线', 7, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('纵断_分栏文字', '分栏文字', 7, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('纵断_变坡点', '变坡点', 1, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('纵断_交叉口', '交叉口', 3, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('纵断_平面线形', '平面线形', 4, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('纵断_标注', '标注', 7, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('纵断_切线', '切线', 5, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('纵断_街沟', '街沟', 6, 'CONTINUOUS', 0.18, '纵断面');
INSERT INTO [kvvrtcgl] VALUES ('PP-PM-TK', '图框', 7, 'CONTINUOUS', 0.35, '通用');
