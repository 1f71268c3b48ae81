-- The layer standard setupdesk.mdb: the system copy of the layers the
-- suite's modules draw on, copied to the user settings folder on first use
-- and edited there with the layer standards manager. Columns: layer name,
-- what it holds, colour index, line type, line weight in millimetres (-3
-- the host's default) and the layer group (0 plan, 1 profile,
-- 2 cross-section, -1 other).
CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE,
  [所属模块] INTEGER);
INSERT INTO [kvvrtcgl] VALUES ('AXIS', '道路中心线', 1, 'CONTINUOUS', 0.3, 0);
INSERT INTO [kvvrtcgl] VALUES ('ROAD', '道路边线', 7, 'CONTINUOUS', 0.3, 0);
INSERT INTO [kvvrtcgl] VALUES ('ROAD-1', '分隔带边线', 3, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('XROAD', '人行道边线', 8, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('VR-ZH-DIM', '桩号标注', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('pp-dl-hjdbz', '平面交点标注', 4, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DL-GLQ', '平面构造物', 6, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-PM-TK', '图框', 7, 'CONTINUOUS', 0.5, -1);
INSERT INTO [kvvrtcgl] VALUES ('PP-COM', '曲率图', 7, 'CONTINUOUS', -3, 1);
INSERT INTO [kvvrtcgl] VALUES ('纵断_设计线', '设计线', 1, 'CONTINUOUS', 0.18, 1);
INSERT INTO [kvvrtcgl] VALUES ('纵断_地面线', '地面线', 2, 'CONTINUOUS', 0.18, 1);
INSERT INTO [kvvrtcgl] VALUES ('纵断_高程网格', '高程网格', 8, 'CONTINUOUS', 0.18, 1);
INSERT INTO [kvvrtcgl] VALUES ('纵断_表头', '表头', 7, 'CONTINUOUS', 0.18, 1);
INSERT INTO [kvvrtcgl] VALUES ('纵断_分栏线', '分栏线', 7, 'CONTINUOUS', 0.18, 1);
INSERT INTO [kvvrtcgl] VALUES ('纵断_分栏文字', '分栏文字', 7, 'CONTINUOUS', 0.18, 1);
INSERT INTO [kvvrtcgl] VALUES ('纵断_变坡点', '变坡点', 1, 'CONTINUOUS', 0.18, 1);
INSERT INTO [kvvrtcgl] VALUES ('纵断_交叉口', '交叉口', 3, 'CONTINUOUS', 0.18, 1);
INSERT INTO [kvvrtcgl] VALUES ('纵断_平面线形', '平面线形', 4, 'CONTINUOUS', 0.18, 1);
INSERT INTO [kvvrtcgl] VALUES ('纵断_标注', '标注', 7, 'CONTINUOUS', 0.18, 1);
INSERT INTO [kvvrtcgl] VALUES ('纵断_切线', '切线', 5, 'CONTINUOUS', 0.18, 1);
INSERT INTO [kvvrtcgl] VALUES ('纵断_街沟', '街沟', 6, 'CONTINUOUS', 0.18, 1);
INSERT INTO [kvvrtcgl] VALUES ('PP-TF-PT', '图幅', 7, 'CONTINUOUS', -3, -1);
INSERT INTO [kvvrtcgl] VALUES ('互通式立交标注_交点', '互通立交交点标注', 4, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('互通式立交标注_平曲线参数', '平曲线参数表', 2, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('互通式立交标注_平曲线特征点', '平曲线特征点标注', 2, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('互通式立交标注_单元切交点', '单元切交点标注', 2, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('互通式立交标注_十字坐标', '十字坐标标注', 2, 'CONTINUOUS', -3, 0);
-- The layers of the interchange and the old-road rebuild modules, whose
-- line weights are in hundredths of a millimetre (-1 by layer, -2 by
-- block, -3 the host's default). No interchange layer is shipped yet.
CREATE TABLE [YUXLayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE);
-- The rebuild layers, by the group of the rebuild objects they hold (3
-- areas, 4 lengths, 5 units, 6 the general layers): those the shipped
-- rebuild types name, and the layer of the quantity labels.
CREATE TABLE [PELVALayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE,
  [所属模块] INTEGER);
INSERT INTO [PELVALayer] VALUES ('旧路_路面铣刨', '路面铣刨', 1, 'CONTINUOUS', -3, 3);
INSERT INTO [PELVALayer] VALUES ('旧路_人行道翻修', '人行道翻修', 3, 'CONTINUOUS', -3, 3);
INSERT INTO [PELVALayer] VALUES ('旧路_更换侧石', '更换侧石', 4, 'CONTINUOUS', -3, 4);
INSERT INTO [PELVALayer] VALUES ('旧路_检查井加固', '检查井加固', 6, 'CONTINUOUS', -3, 5);
INSERT INTO [PELVALayer] VALUES ('旧路工程量标注', '旧路工程量标注', 2, 'CONTINUOUS', -3, 6);
