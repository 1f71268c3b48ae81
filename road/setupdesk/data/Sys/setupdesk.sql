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
-- The earthwork grids and regions, the terrain and the site design (plan).
INSERT INTO [kvvrtcgl] VALUES ('PP-TF-BJ', '土方边界', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-TF-BH', '土方区域编号', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-TF-WG', '土方网格', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-TF-DTQ', '土方区域轮廓', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-TF-TFBZ', '土方标注', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-TF-0L', '土方零线', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-TF-BP', '土方边坡', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('TF-SUB-BJ', '子区域边界', 4, 'CONTINUOUS', 0.18, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DX-PT', '自然标高点', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-SJ-PT', '设计标高点', 2, 'CONTINUOUS', 0.18, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-ZR-SJW', '自然三角网', 8, 'CONTINUOUS', 0.18, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-SJ-SJW', '设计三角网', 6, 'CONTINUOUS', 0.18, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DX-DGXZ', '自然等高线', 3, 'CONTINUOUS', 0.18, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DX-DGXS', '设计等高线', 2, 'CONTINUOUS', 0.18, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DX-3D', '自然三维地形', 3, 'CONTINUOUS', 0.18, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-SJ-3D', '设计三维地形', 2, 'CONTINUOUS', 0.18, 0);
-- The junction design (plan).
INSERT INTO [kvvrtcgl] VALUES ('PP-DL-JCKBJ', '交叉口边界', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('RRoad', '交叉口脊线', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DL-JCKJSX', '交叉口计算线', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('JCK-CalcLineDim', '计算线标高标注', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DL-JCKGdd', '交叉口过渡段', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DL-JCKDGX', '交叉口等高线', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-JCK-ZDBG', '交叉口最低点标高', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DL-JCKBK', '交叉口板块线', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DL-JCKPT', '板块角点', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DL-JCKDim', '交叉口尺寸标注', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DL-JCKKZD', '交叉口控制点', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DL-JCKFZ', '交叉口三维曲面', 7, 'CONTINUOUS', -3, 0);
-- The plan works: facilities, labels, contours and sheets.
INSERT INTO [kvvrtcgl] VALUES ('pp-3d-lhd', '绿化带填充', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('设计道路_首曲线', '设计道路首曲线', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('设计道路_计曲线', '设计道路计曲线', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('pp-dl-lkbz', '路宽标注', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-PMTREE', '树池', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('Road-BreakLine', '道路折断线', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('pp-bz-zb', '坐标标注', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DL-DHBZ', '路口圆弧标注', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('pp-dl-bz', '道路横向标注', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('pp-dl-bzhd', '标准横断面', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('VORL_FGZH', '分图桩号线', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-DL-JTBX', '导向箭头', 7, 'CONTINUOUS', -3, 0);
INSERT INTO [kvvrtcgl] VALUES ('PP-PM-BJCTK', '分图视口边框', 7, 'CONTINUOUS', -3, -1);
INSERT INTO [kvvrtcgl] VALUES ('cutDebug', '裁图外包矩形', 7, 'CONTINUOUS', -3, -1);
-- The profile module's superelevation diagram and overlay design.
INSERT INTO [kvvrtcgl] VALUES ('PP-WZ-COM', '超高图标注', 7, 'CONTINUOUS', -3, 1);
INSERT INTO [kvvrtcgl] VALUES ('VR-CGT-LJBY', '超高图路基边缘', 7, 'CONTINUOUS', -3, 1);
INSERT INTO [kvvrtcgl] VALUES ('VR-CGT-XZZ', '超高图旋转轴', 7, 'CONTINUOUS', -3, 1);
INSERT INTO [kvvrtcgl] VALUES ('VR-CGT-AXIS', '超高图中线', 7, 'CONTINUOUS', -3, 1);
INSERT INTO [kvvrtcgl] VALUES ('pp-jlbq-sjx', '加铺设计线', 1, 'CONTINUOUS', 0.25, 1);
INSERT INTO [kvvrtcgl] VALUES ('pp-jlbq-zrx', '旧路面线', 2, 'CONTINUOUS', 0.25, 1);
INSERT INTO [kvvrtcgl] VALUES ('pp-jlbq-comm', '加铺标注', 3, 'CONTINUOUS', 0.18, 1);
-- The cross-sections and the retaining wall sheets.
INSERT INTO [kvvrtcgl] VALUES ('VR-LMX-YCX', '路面延长线', 7, 'CONTINUOUS', -3, 2);
INSERT INTO [kvvrtcgl] VALUES ('VR-HDM-LJX', '路基线', 7, 'CONTINUOUS', -3, 2);
INSERT INTO [kvvrtcgl] VALUES ('VR-HDM-LMX', '路面线', 7, 'CONTINUOUS', -3, 2);
INSERT INTO [kvvrtcgl] VALUES ('VR-HDM-BPX', '边坡线', 7, 'CONTINUOUS', -3, 2);
INSERT INTO [kvvrtcgl] VALUES ('VR-HDM-ZRX', '横断面自然线', 7, 'CONTINUOUS', -3, 2);
INSERT INTO [kvvrtcgl] VALUES ('VR-HDM-YSX', '横断面辅助线', 7, 'CONTINUOUS', -3, 2);
INSERT INTO [kvvrtcgl] VALUES ('VR-HDM-ZXX', '横断面中线', 7, 'CONTINUOUS', -3, 2);
INSERT INTO [kvvrtcgl] VALUES ('VR-HDM-BCX', '路面结构线', 7, 'CONTINUOUS', -3, 2);
INSERT INTO [kvvrtcgl] VALUES ('VR-HDM-WTJ', '挖台阶', 7, 'CONTINUOUS', -3, 2);
INSERT INTO [kvvrtcgl] VALUES ('VR-HD-ZDX', '横断面自定义线', 7, 'CONTINUOUS', -3, 2);
INSERT INTO [kvvrtcgl] VALUES ('VR-HD-DIMZDX', '自定义线标注', 7, 'CONTINUOUS', -3, 2);
INSERT INTO [kvvrtcgl] VALUES ('VR-ShiPoXian', '示坡线', 7, 'CONTINUOUS', -3, 2);
INSERT INTO [kvvrtcgl] VALUES ('DTQ-ZRX', '挡墙自然线', 3, 'CONTINUOUS', 0.18, 2);
INSERT INTO [kvvrtcgl] VALUES ('DTQ-SSF', '挡墙伸缩缝', 2, 'CONTINUOUS', 0.18, 2);
INSERT INTO [kvvrtcgl] VALUES ('DTQ-SJX', '挡墙设计线', 1, 'CONTINUOUS', 0.25, 2);
INSERT INTO [kvvrtcgl] VALUES ('DTQ-LM', '挡墙立面', 7, 'CONTINUOUS', 0.25, 2);
INSERT INTO [kvvrtcgl] VALUES ('DTQ-PM', '挡墙平面', 7, 'CONTINUOUS', 0.25, 2);
INSERT INTO [kvvrtcgl] VALUES ('DTQ-BZ', '挡墙标注', 4, 'CONTINUOUS', 0.18, 2);
INSERT INTO [kvvrtcgl] VALUES ('DTQ-BT', '挡墙标尺', 7, 'CONTINUOUS', 0.18, 2);
INSERT INTO [kvvrtcgl] VALUES ('DTQ-AXIS', '挡墙道路中线', 1, 'CENTER', 0.18, 2);
-- The layers of the interchange labels and of the old-road rebuild,
-- whose line weights are in hundredths of a millimetre (-1 by layer, -2 by
-- block, -3 the host's default). The interchange labels' rows belong to
-- their module (所属模块 7), which edits them with its own layer dialog.
CREATE TABLE [YUXLayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE,
  [所属模块] INTEGER);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_十字坐标', '十字坐标标注', 2, 'CONTINUOUS', -3, 7);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_任意点桩号和坐标', '任意点桩号和坐标', 1, 'CONTINUOUS', 25, 7);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_桩号与高程', '桩号与高程', 3, 'CONTINUOUS', 25, 7);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_桩号与距离', '桩号与距离', 2, 'CONTINUOUS', 25, 7);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_平曲线特征点', '平曲线特征点标注', 2, 'CONTINUOUS', -3, 7);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_平曲线参数', '平曲线参数表', 2, 'CONTINUOUS', -3, 7);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_缓和曲线参数', '缓和曲线参数', 2, 'CONTINUOUS', 25, 7);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_单元切交点', '单元切交点标注', 2, 'CONTINUOUS', -3, 7);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_路线名称', '路线名称', 5, 'CONTINUOUS', 25, 7);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_路线交叉点桩号', '路线交叉点桩号', 7, 'CONTINUOUS', 25, 7);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_道路方向', '道路方向', 4, 'CONTINUOUS', 25, 7);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_剖面线', '剖面线', 6, 'CONTINUOUS', 25, 7);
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
