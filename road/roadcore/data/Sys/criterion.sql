-- The design criteria database criterion.mdb: the road grades with their
-- design speeds, the limits the plan alignment standards check reads and
-- the superelevation and widening rules, each keyed by a speed code, and
-- the stopping sight distances of junctions.
--
-- Sources of the values (the editions and tables the check's report cites):
--   CJJ 37-2012  城市道路工程设计规范 (urban roads: grades 0, 6, 7 and 8):
--     3.2.2 设计速度 (快速路, 主干路, 次干路, 支路); 表6.2.2 圆曲线最小半径
--     (no superelevation, general and limit minimum with superelevation);
--     表6.2.3 平曲线与圆曲线最小长度; 表6.2.4-1 缓和曲线最小长度;
--     表6.2.4-2 不设缓和曲线的最小圆曲线半径 (given for 40 km/h and above).
--   JTG D20-2006 公路路线设计规范 (highways: grades 1 to 5):
--     设计速度 of each grade; 表7.3.2 圆曲线最小半径 (general value, limit
--     value at 8 % and 6 % (snowy and icy areas) maximum superelevation, no
--     superelevation at crown slopes up to and above 2 %); 7.4.1 and
--     表7.4.1 (no spiral at the radius of no superelevation, crown slope up
--     to 2 %); 表7.4.3 回旋线最小长度; 9.2.4 复曲线中的小圆临界曲线半径;
--     表7.8.1 平曲线最小长度 (general and minimum value); 表7.8.2 the curve
--     length for deflections up to 7° (this value divided by the deflection
--     in degrees).
--   CJJ 37-2012 chapter 6.3 (the profile): 表6.3.1 机动车道最大纵坡 (general
--     and limit value); 表6.3.3 最小坡长; 表6.3.4 最大坡长 (for grades above
--     the general maximum); 表6.3.6 竖曲线最小半径与竖曲线最小长度.
--   JTG D20-2006 chapter 8 (the profile): 表8.2.1 最大纵坡; 表8.2.2 高原纵坡
--     折减值; 表8.3.1 最小坡长; 表8.3.2 不同纵坡最大坡长; 表8.6.1 竖曲线最小半径
--     与竖曲线长度.
--   JTG D20-2006 回头曲线 (the switchbacks' technical limits, Road_HTQX_ZhiBiao).
--   CJJ 152-2010 城市道路交叉口设计规程: 表4.3.3 停车视距; 5.3 the city
--     interchange ramps (grade 9; see their block).
--   JTG D20-2006 11.3 the highway interchange ramps (grade 10; see their
--     block).
-- JTG D20-2006 圆曲线半径与超高值 (the highways' superelevation of radius
-- ranges, Road_Super). Distributed, not tabulated: the superelevation of
-- the city roads' and the interchange ramps' radius ranges, between the
-- limit radius (maximum superelevation) and the radius without
-- superelevation, by AASHTO's method 5 (see there).
-- The interchange ramps have blocks of their own after the roads' rows,
-- one for the plan check's tables and one for the profile check's.

-- The grades and speeds of the road information dialogs.
CREATE TABLE [Road] ([Road_Name] TEXT(50), [Road_DsnSpeed] TEXT(100), [Road_DftSpeed] TEXT(20));
INSERT INTO [Road] VALUES
  ('快速路', '60,80,100', '80'),
  ('主干路', '40,50,60', '60'),
  ('次干路', '30,40,50', '50'),
  ('支路', '20,30,40', '40'),
  ('高速公路', '80,100,120', '120'),
  ('一级公路', '60,80,100', '100'),
  ('二级公路', '60,80', '80'),
  ('三级公路', '30,40', '40'),
  ('四级公路', '20', '20'),
  ('城市立交匝道', '20,25,30,35,40,50,60,70,80', '60'),
  ('公路立交匝道', '30,35,40,50,60,70,80', '60');

-- Speed codes: a highway's limits depend on its design speed only (codes 1
-- to 7 for 120 to 20 km/h), a city road's as well (codes 11 to 17 for 100
-- to 20 km/h). Road_Grade is the grade number: 0 主干路, 1 高速公路,
-- 2 一级公路, 3 二级公路, 4 三级公路, 5 四级公路, 6 快速路, 7 次干路, 8 支路.
CREATE TABLE [Speed] ([Road_Grade] INTEGER, [Speed] INTEGER, [Speed_Code] INTEGER);
INSERT INTO [Speed] VALUES
  (1, 120, 1),
  (1, 100, 2),
  (1, 80, 3),
  (2, 100, 2),
  (2, 80, 3),
  (2, 60, 4),
  (3, 80, 3),
  (3, 60, 4),
  (4, 40, 5),
  (4, 30, 6),
  (5, 30, 6),
  (5, 20, 7),
  (6, 100, 11),
  (6, 80, 12),
  (6, 60, 13),
  (0, 60, 13),
  (0, 50, 14),
  (0, 40, 15),
  (7, 50, 14),
  (7, 40, 15),
  (7, 30, 16),
  (8, 40, 15),
  (8, 30, 16),
  (8, 20, 17);

-- Minimum radii (m), in this column order: limit with superelevation,
-- general with superelevation, without superelevation (highways: crown
-- slope up to 2 %), without superelevation at a crown slope above 2 %, in
-- snowy and icy areas, limit without spiral, at a superelevation cross
-- slope of 2 %, 4 % and 6 %.
-- The columns the superelevation rule editor writes by name: LM_Radius,
-- NM_Radius, NSM_Radius_LessOrEqual2, NSM_Radius_GreaterThan2 and NA_Radius
-- (the city interchange ramps' radius without superelevation, the limit
-- without spiral); the plan check reads the row by position.
CREATE TABLE [Road_Min_Rad] ([Speed_Code] INTEGER, [LM_Radius] DOUBLE, [NM_Radius] DOUBLE,
  [NSM_Radius_LessOrEqual2] DOUBLE, [NSM_Radius_GreaterThan2] DOUBLE, [Snow_Rad] DOUBLE, [NA_Radius] DOUBLE,
  [CG2_Rad] DOUBLE, [CG4_Rad] DOUBLE, [CG6_Rad] DOUBLE);
-- JTG D20-2006 表7.3.2 and 7.4.1.
INSERT INTO [Road_Min_Rad] VALUES
  (1, 650, 1000, 5500, 7500, 710, 5500, NULL, NULL, NULL),
  (2, 400, 700, 4000, 5250, 440, 4000, NULL, NULL, NULL),
  (3, 250, 400, 2500, 3350, 270, 2500, NULL, NULL, NULL),
  (4, 125, 200, 1500, 1900, 135, 1500, NULL, NULL, NULL),
  (5, 60, 100, 600, 800, 60, 600, NULL, NULL, NULL),
  (6, 30, 65, 350, 450, 35, 350, NULL, NULL, NULL),
  (7, 15, 30, 150, 200, 15, 150, NULL, NULL, NULL);
-- CJJ 37-2012 表6.2.2 (one radius without superelevation) and 表6.2.4-2.
INSERT INTO [Road_Min_Rad] VALUES
  (11, 400, 650, 1600, 1600, NULL, 3000, NULL, NULL, NULL),
  (12, 250, 400, 1000, 1000, NULL, 2000, NULL, NULL, NULL),
  (13, 150, 300, 600, 600, NULL, 1000, NULL, NULL, NULL),
  (14, 100, 200, 400, 400, NULL, 700, NULL, NULL, NULL),
  (15, 70, 150, 300, 300, NULL, 500, NULL, NULL, NULL),
  (16, 40, 85, 150, 150, NULL, NULL, NULL, NULL, NULL),
  (17, 20, 40, 70, 70, NULL, NULL, NULL, NULL, NULL);

-- Minimum spiral length (m): JTG D20-2006 表7.4.3; CJJ 37-2012 表6.2.4-1.
CREATE TABLE [Road_HHQX_MinLen] ([Speed_Code] INTEGER, [Min_Len] DOUBLE);
INSERT INTO [Road_HHQX_MinLen] VALUES
  (1, 100),
  (2, 85),
  (3, 70),
  (4, 50),
  (5, 35),
  (6, 25),
  (7, 20),
  (11, 85),
  (12, 70),
  (13, 50),
  (14, 45),
  (15, 35),
  (16, 25),
  (17, 20);

-- Critical radius of the small circle of compound curves (m), highways:
-- JTG D20-2006 9.2.4.
CREATE TABLE [FQX_MinRad] ([Speed_Code] INTEGER, [MinRad] DOUBLE);
INSERT INTO [FQX_MinRad] VALUES
  (1, 2100),
  (2, 1500),
  (3, 900),
  (4, 500),
  (5, 250),
  (6, 130),
  (7, 60);

-- Minimum curve length (m), general and limit value: JTG D20-2006 表7.8.1;
-- CJJ 37-2012 表6.2.3.
CREATE TABLE [Road_PQX_MinLen] ([Speed_Code] INTEGER, [General_Len] DOUBLE, [Limit_Len] DOUBLE);
INSERT INTO [Road_PQX_MinLen] VALUES
  (1, 600, 200),
  (2, 500, 170),
  (3, 400, 140),
  (4, 300, 100),
  (5, 200, 70),
  (6, 150, 50),
  (7, 100, 40),
  (11, 260, 170),
  (12, 210, 140),
  (13, 150, 100),
  (14, 130, 85),
  (15, 110, 70),
  (16, 80, 50),
  (17, 60, 40);

-- The curve length for deflections up to 7° is this value divided by the
-- deflection in degrees: JTG D20-2006 表7.8.2, highways only (CJJ 37-2012
-- gives no such length, and the city roads' check asks for none).
CREATE TABLE [Road_PQX_SA_MinLen] ([Speed_Code] INTEGER, [MinLen] DOUBLE);
INSERT INTO [Road_PQX_SA_MinLen] VALUES
  (1, 1400),
  (2, 1200),
  (3, 1000),
  (4, 700),
  (5, 500),
  (6, 350),
  (7, 280);

-- Switchback limits by the road's design speed (Speed) and the switchback's
-- (DesignSpeed), km/h: minimum circle radius (m), minimum spiral length
-- (m), maximum grade (%), widening of a two-lane road (m), superelevation
-- (%): JTG D20-2006 回头曲线的技术指标 (switchback design speeds 35 and 30 on 40 km/h
-- roads, 30 and 25 on 30 km/h roads, 20 on 20 km/h roads).
CREATE TABLE [Road_HTQX_ZhiBiao] ([Speed] INTEGER, [DesignSpeed] INTEGER, [MinRad] DOUBLE, [MinHHLen] DOUBLE,
  [MaxGrade] DOUBLE, [Widening] DOUBLE, [SuperElev] DOUBLE);
INSERT INTO [Road_HTQX_ZhiBiao] VALUES
  (40, 35, 40, 35, 3.5, 2.5, 6),
  (40, 30, 30, 30, 3.5, 2.5, 6),
  (30, 30, 30, 30, 3.5, 2.5, 6),
  (30, 25, 20, 25, 4, 2.5, 6),
  (20, 20, 15, 20, 4.5, 3, 6);

-- Minimum radius without spiral on city roads (m): CJJ 37-2012 表6.2.4-2.
CREATE TABLE [City_NoHHQX_MinRad] ([Speed_Code] INTEGER, [MinRad] DOUBLE);
INSERT INTO [City_NoHHQX_MinRad] VALUES
  (11, 3000),
  (12, 2000),
  (13, 1000),
  (14, 700),
  (15, 500);

-- Minimum spiral parameter of interchange ramps (their rows are in the
-- ramps' block).
CREATE TABLE [Road_HXQX_A] ([Speed_Code] INTEGER, [A_Value] DOUBLE);

-- Minimum circular arc length (m), city roads: CJJ 37-2012 表6.2.3.
CREATE TABLE [Road_Circle_MinLen] ([Speed_Code] INTEGER, [Min_Len] DOUBLE);
INSERT INTO [Road_Circle_MinLen] VALUES
  (11, 85),
  (12, 70),
  (13, 50),
  (14, 40),
  (15, 35),
  (16, 25),
  (17, 20);

-- ---------------------------------------------------------------- interchange ramps: plan
-- The interchange ramps' speed codes and the limits of their plan check.
-- Highway interchange ramps (公路立交匝道, grade 10), codes 51 to 57 for
-- 80, 70, 60, 50, 40, 35 and 30 km/h: JTG D20-2006 11.3 匝道.
-- City interchange ramps (城市立交匝道, grade 9), codes 41 to 49 for 80,
-- 70, 60, 50, 40, 35, 30, 25 and 20 km/h: CJJ 152-2010 5.3 匝道. Where
-- a figure of CJJ 152-2010's ramp tables was not at hand when these rows
-- were written, the row takes the related code's value named beside it,
-- at the same design speed or else at the next higher one listed (never a
-- laxer one); those rows are to be compared with the printed tables.
-- Where a code gives no value for a speed the cell is NULL: the check then
-- says it did not judge that limit ("缺少规范数据，该项未检查") instead of
-- failing.
INSERT INTO [Speed] VALUES
  (10, 80, 51),
  (10, 70, 52),
  (10, 60, 53),
  (10, 50, 54),
  (10, 40, 55),
  (10, 35, 56),
  (10, 30, 57),
  (9, 80, 41),
  (9, 70, 42),
  (9, 60, 43),
  (9, 50, 44),
  (9, 40, 45),
  (9, 35, 46),
  (9, 30, 47),
  (9, 25, 48),
  (9, 20, 49);

-- Highway ramps' minimum radii, limit and general value: JTG D20-2006
-- 表11.3.3-1 匝道圆曲线最小半径. The ramp table gives no radius without
-- superelevation: columns 4 and 5 (which the superelevation design reads)
-- hold the roads' of 表7.3.2 at crown slopes up to and above 2 %, at the
-- same design speed or the next higher one listed. JTG D20-2006 gives the
-- ramps no radius for snowy and icy areas and none by cross slope (NULL).
INSERT INTO [Road_Min_Rad] VALUES
  (51, 230, 280, 2500, 3350, NULL, NULL, NULL, NULL, NULL),
  (52, 175, 210, 2500, 3350, NULL, NULL, NULL, NULL, NULL),
  (53, 120, 150, 1500, 1900, NULL, NULL, NULL, NULL, NULL),
  (54, 80, 100, 1500, 1900, NULL, NULL, NULL, NULL, NULL),
  (55, 50, 60, 600, 800, NULL, NULL, NULL, NULL, NULL),
  (56, 35, 40, 600, 800, NULL, NULL, NULL, NULL, NULL),
  (57, 25, 30, 350, 450, NULL, NULL, NULL, NULL, NULL);
-- City ramps' minimum radii: CJJ 152-2010 表5.3.2-1 匝道圆曲线最小半径, by
-- superelevation cross slope 2 %, 4 % and 6 % (columns 8 to 10), computed
-- by the table's formula R = V²/(127(μ + i)) with the side friction μ
-- 0.12, 0.13, 0.14, 0.15, 0.16, 0.16, 0.17, 0.17 and 0.18 at 80 down to
-- 20 km/h, rounded up to 5 m; the limit (column 2) is the radius at 6 %,
-- the general value (column 3) at 4 %. The limit radius without spiral
-- (column 7, also the city ramps' radius without superelevation in the
-- superelevation design): CJJ 37-2012 表6.2.4-2 (its 80 km/h value at
-- 70 km/h); below 40 km/h, where that table gives none, the radius without
-- superelevation of 表6.2.2 (at 35 and 25 km/h those of 40 and 30 km/h).
-- Not in this database: the radii of snowy and icy areas (column 6, NULL;
-- the check tells so, and above 60 km/h it warns against any curve there);
-- columns 4 and 5 are the roads' crown slope radii, which a city ramp does
-- not read.
INSERT INTO [Road_Min_Rad] VALUES
  (41, 280, 315, NULL, NULL, NULL, 2000, 360, 315, 280),
  (42, 205, 230, NULL, NULL, NULL, 2000, 260, 230, 205),
  (43, 145, 160, NULL, NULL, NULL, 1000, 180, 160, 145),
  (44, 95, 105, NULL, NULL, NULL, 700, 120, 105, 95),
  (45, 60, 65, NULL, NULL, NULL, 500, 70, 65, 60),
  (46, 45, 50, NULL, NULL, NULL, 300, 55, 50, 45),
  (47, 35, 35, NULL, NULL, NULL, 150, 40, 35, 35),
  (48, 25, 25, NULL, NULL, NULL, 150, 30, 25, 25),
  (49, 15, 15, NULL, NULL, NULL, 70, 20, 15, 15);

-- Ramps' minimum spiral length (m): JTG D20-2006 表11.3.3-2 匝道回旋线参数
-- (回旋线长度); the city ramps, CJJ 152-2010 表5.3.2-2, take JTG D20-2006's
-- values (at 25 and 20 km/h its 30 km/h value).
INSERT INTO [Road_HHQX_MinLen] VALUES
  (51, 70),
  (52, 60),
  (53, 50),
  (54, 45),
  (55, 35),
  (56, 30),
  (57, 25),
  (41, 70),
  (42, 60),
  (43, 50),
  (44, 45),
  (45, 35),
  (46, 30),
  (47, 25),
  (48, 25),
  (49, 25);

-- Ramps' minimum spiral parameter A (m): JTG D20-2006 表11.3.3-2 匝道回旋线
-- 参数 (回旋线参数A); the city ramps, CJJ 152-2010 表5.3.2-3, take JTG
-- D20-2006's values (at 25 and 20 km/h its 30 km/h value).
INSERT INTO [Road_HXQX_A] VALUES
  (51, 140),
  (52, 100),
  (53, 70),
  (54, 50),
  (55, 35),
  (56, 30),
  (57, 20),
  (41, 140),
  (42, 100),
  (43, 70),
  (44, 50),
  (45, 35),
  (46, 30),
  (47, 20),
  (48, 20),
  (49, 20);

-- City ramps' minimum curve length, general and limit value, and minimum
-- circular arc length (m): CJJ 152-2010 表5.3.2-4, taking CJJ 37-2012
-- 表6.2.3's values (at 70, 35 and 25 km/h those of 80, 40 and 30 km/h).
-- JTG D20-2006 gives the highway ramps no curve length (their check does
-- not ask for one).
INSERT INTO [Road_PQX_MinLen] VALUES
  (41, 210, 140),
  (42, 210, 140),
  (43, 150, 100),
  (44, 130, 85),
  (45, 110, 70),
  (46, 110, 70),
  (47, 80, 50),
  (48, 80, 50),
  (49, 60, 40);
INSERT INTO [Road_Circle_MinLen] VALUES
  (41, 70),
  (42, 70),
  (43, 50),
  (44, 40),
  (45, 35),
  (46, 35),
  (47, 25),
  (48, 25),
  (49, 20);
-- ---------------------------------------------------------------- end of interchange ramps: plan

-- The profile standards check's limits, by speed code as above (grades in
-- percent, lengths and radii in metres).
-- Maximum grade of highways (JTG D20-2006 表8.2.1), and of the highway
-- interchange ramps (exit rising, exit falling, entrance rising, entrance
-- falling; NULL on the highways' rows, the ramps' rows in their block).
CREATE TABLE [Road_MaxVGrade] ([Speed_Code] INTEGER, [MaxVGrade] INTEGER, [Exit_Up] DOUBLE, [Exit_Down] DOUBLE,
  [Entry_Up] DOUBLE, [Entry_Down] DOUBLE);
INSERT INTO [Road_MaxVGrade] VALUES
  (1, 3, NULL, NULL, NULL, NULL),
  (2, 4, NULL, NULL, NULL, NULL),
  (3, 5, NULL, NULL, NULL, NULL),
  (4, 6, NULL, NULL, NULL, NULL),
  (5, 7, NULL, NULL, NULL, NULL),
  (6, 8, NULL, NULL, NULL, NULL),
  (7, 9, NULL, NULL, NULL, NULL);

-- The reduction of the maximum grade of highways at design speeds up to
-- 80 km/h above 3000 m, by altitude band (1: 3000 to 4000 m, 2: 4000 to
-- 5000 m, 3: above 5000 m): JTG D20-2006 表8.2.2.
CREATE TABLE [Road_VG_GYZHJ] ([Hight_Code] INTEGER, [Reduction] INTEGER);
INSERT INTO [Road_VG_GYZHJ] VALUES
  (1, 1),
  (2, 2),
  (3, 3);

-- Maximum grade of city roads, general and limit value: CJJ 37-2012
-- 表6.3.1.
CREATE TABLE [City_MaxVGrade] ([Speed_Code] INTEGER, [General] DOUBLE, [Limit] DOUBLE);
INSERT INTO [City_MaxVGrade] VALUES
  (11, 3, 4),
  (12, 4, 5),
  (13, 5, 6),
  (14, 5.5, 6),
  (15, 6, 7),
  (16, 7, 8),
  (17, 8, 8);

-- Minimum grade length: JTG D20-2006 表8.3.1; CJJ 37-2012 表6.3.3.
CREATE TABLE [Road_MinVLen] ([Speed_Code] INTEGER, [MinVLen] DOUBLE);
INSERT INTO [Road_MinVLen] VALUES
  (1, 300),
  (2, 250),
  (3, 200),
  (4, 150),
  (5, 120),
  (6, 100),
  (7, 60),
  (11, 250),
  (12, 200),
  (13, 150),
  (14, 130),
  (15, 110),
  (16, 85),
  (17, 60);

-- Maximum length of a grade (VGrade, %), rows in rising grade order:
-- JTG D20-2006 表8.3.2; CJJ 37-2012 表6.3.4 (the grades above the general
-- maximum; 30 and 20 km/h city roads have none).
CREATE TABLE [Road_MaxVLen] ([Speed_Code] INTEGER, [VGrade] DOUBLE, [MaxVLen] DOUBLE);
INSERT INTO [Road_MaxVLen] VALUES
  (1, 3, 900),
  (1, 4, 700),
  (2, 3, 1000),
  (2, 4, 800),
  (2, 5, 600),
  (3, 3, 1100),
  (3, 4, 900),
  (3, 5, 700),
  (3, 6, 500),
  (4, 3, 1200),
  (4, 4, 1000),
  (4, 5, 800),
  (4, 6, 600),
  (5, 4, 1100),
  (5, 5, 900),
  (5, 6, 700),
  (5, 7, 500),
  (5, 8, 300),
  (6, 4, 1100),
  (6, 5, 900),
  (6, 6, 700),
  (6, 7, 500),
  (6, 8, 300),
  (6, 9, 200),
  (7, 4, 1200),
  (7, 5, 1000),
  (7, 6, 800),
  (7, 7, 600),
  (7, 8, 400),
  (7, 9, 300),
  (7, 10, 200),
  (11, 4, 700),
  (12, 5, 600),
  (13, 6, 400),
  (13, 6.5, 350),
  (13, 7, 300),
  (14, 6, 350),
  (14, 6.5, 300),
  (14, 7, 250),
  (15, 6.5, 300),
  (15, 7, 250),
  (15, 8, 200);

-- Vertical curve length, general and minimum value: JTG D20-2006 表8.6.1;
-- CJJ 37-2012 表6.3.6 (its limit value as the minimum).
CREATE TABLE [Road_MinVCurve_Len] ([Speed_Code] INTEGER, [General] DOUBLE, [Minimum] DOUBLE);
INSERT INTO [Road_MinVCurve_Len] VALUES
  (1, 250, 100),
  (2, 210, 85),
  (3, 170, 70),
  (4, 120, 50),
  (5, 90, 35),
  (6, 60, 25),
  (7, 50, 20),
  (11, 210, 85),
  (12, 170, 70),
  (13, 120, 50),
  (14, 100, 40),
  (15, 90, 35),
  (16, 60, 25),
  (17, 50, 20);

-- Minimum radius of crest vertical curves, general and limit value:
-- JTG D20-2006 表8.6.1; CJJ 37-2012 表6.3.6.
CREATE TABLE [Road_VCurve_MinRad_T] ([Speed_Code] INTEGER, [General] DOUBLE, [Limit] DOUBLE);
INSERT INTO [Road_VCurve_MinRad_T] VALUES
  (1, 17000, 11000),
  (2, 10000, 6500),
  (3, 4500, 3000),
  (4, 2000, 1400),
  (5, 700, 450),
  (6, 400, 250),
  (7, 200, 100),
  (11, 10000, 6500),
  (12, 4500, 3000),
  (13, 1800, 1200),
  (14, 1350, 900),
  (15, 600, 400),
  (16, 400, 250),
  (17, 150, 100);

-- Minimum radius of sag vertical curves, general and limit value:
-- JTG D20-2006 表8.6.1; CJJ 37-2012 表6.3.6.
CREATE TABLE [Road_VCurve_MinRad_A] ([Speed_Code] INTEGER, [General] DOUBLE, [Limit] DOUBLE);
INSERT INTO [Road_VCurve_MinRad_A] VALUES
  (1, 6000, 4000),
  (2, 4500, 3000),
  (3, 3000, 2000),
  (4, 1500, 1000),
  (5, 700, 450),
  (6, 400, 250),
  (7, 200, 100),
  (11, 4500, 3000),
  (12, 2700, 1800),
  (13, 1500, 1000),
  (14, 1050, 700),
  (15, 700, 450),
  (16, 400, 250),
  (17, 150, 100);

-- ---------------------------------------------------------------- interchange ramps: profile
-- The interchange ramps' profile limits (codes as in their plan block).
-- Highway ramps' maximum grade (%), exit rising, exit falling, entrance
-- rising, entrance falling: JTG D20-2006 表11.3.4-1 匝道最大纵坡 (where the
-- editions group the speeds differently, the lower value); the column of
-- the highways' maximum is NULL.
INSERT INTO [Road_MaxVGrade] VALUES
  (51, NULL, 3, 3, 3, 3),
  (52, NULL, 3, 3, 3, 3),
  (53, NULL, 4, 3, 3, 4),
  (54, NULL, 4, 3, 3, 4),
  (55, NULL, 5, 4, 4, 5),
  (56, NULL, 5, 4, 4, 5),
  (57, NULL, 5, 4, 4, 5);

-- City ramps' maximum grade (%), general areas and snowy and icy areas:
-- CJJ 152-2010 表5.3.3-1, taking CJJ 37-2012's limits: the general value of
-- 表6.3.1 (at 70, 35 and 25 km/h that of 80, 40 and 30 km/h), and in snowy
-- and icy areas 6.3.1 3 (3.5 % from 60 km/h up, as on expressways, 6.0 %
-- below; never above the general value).
INSERT INTO [City_MaxVGrade] VALUES
  (41, 4, 3.5),
  (42, 4, 3.5),
  (43, 5, 3.5),
  (44, 5.5, 5.5),
  (45, 6, 6),
  (46, 6, 6),
  (47, 7, 6),
  (48, 7, 6),
  (49, 8, 6);

-- Ramps' vertical curves (m): minimum length, general and minimum value;
-- crest and sag radius, general and limit value: JTG D20-2006 表11.3.4-2
-- 匝道竖曲线最小半径和最小长度; the city ramps, CJJ 152-2010 表5.3.3-2,
-- take JTG D20-2006's values (at 25 and 20 km/h its 30 km/h value).
INSERT INTO [Road_MinVCurve_Len] VALUES
  (51, 100, 70),
  (52, 90, 60),
  (53, 70, 50),
  (54, 60, 40),
  (55, 50, 35),
  (56, 40, 30),
  (57, 35, 25),
  (41, 100, 70),
  (42, 90, 60),
  (43, 70, 50),
  (44, 60, 40),
  (45, 50, 35),
  (46, 40, 30),
  (47, 35, 25),
  (48, 35, 25),
  (49, 35, 25);
INSERT INTO [Road_VCurve_MinRad_T] VALUES
  (51, 4500, 3000),
  (52, 3500, 2000),
  (53, 2000, 1400),
  (54, 1600, 800),
  (55, 900, 450),
  (56, 700, 350),
  (57, 500, 250),
  (41, 4500, 3000),
  (42, 3500, 2000),
  (43, 2000, 1400),
  (44, 1600, 800),
  (45, 900, 450),
  (46, 700, 350),
  (47, 500, 250),
  (48, 500, 250),
  (49, 500, 250);
INSERT INTO [Road_VCurve_MinRad_A] VALUES
  (51, 3000, 2000),
  (52, 2000, 1500),
  (53, 1500, 1000),
  (54, 1400, 700),
  (55, 900, 450),
  (56, 700, 350),
  (57, 400, 300),
  (41, 3000, 2000),
  (42, 2000, 1500),
  (43, 1500, 1000),
  (44, 1400, 700),
  (45, 900, 450),
  (46, 700, 350),
  (47, 400, 300),
  (48, 400, 300),
  (49, 400, 300);
-- ---------------------------------------------------------------- end of interchange ramps: profile

-- The superelevation and widening rules (radii in metres, slopes in
-- percent, widening in metres).
-- Maximum superelevation of city roads by speed code: CJJ 37-2012
-- 圆曲线最大超高横坡度 (6 % at 100 and 80 km/h, 4 % at 60 and 50 km/h, 2 %
-- below), on which the limit radii of Road_Min_Rad stand.
CREATE TABLE [City_Max_Super] ([Speed_Code] INTEGER, [Max_Super] DOUBLE);
INSERT INTO [City_Max_Super] VALUES
  (11, 6),
  (12, 6),
  (13, 4),
  (14, 4),
  (15, 2),
  (16, 2),
  (17, 2);
-- City interchange ramps (codes 41 to 49): 6 %, the cross slope at which
-- their limit radii of Road_Min_Rad stand (see the ramps' block).
INSERT INTO [City_Max_Super] VALUES
  (41, 6),
  (42, 6),
  (43, 6),
  (44, 6),
  (45, 6),
  (46, 6),
  (47, 6),
  (48, 6),
  (49, 6);

-- Maximum superelevation of highways by grade and area (0 general, 1 snowy
-- and icy): JTG D20-2006 超高 (最大超高值), the 8 % and 6 % on which the
-- limit radii of Road_Min_Rad stand.
CREATE TABLE [Road_Max_Super] ([Road_Grade] INTEGER, [Area_Code] INTEGER, [Max_Super] DOUBLE);
INSERT INTO [Road_Max_Super] VALUES
  (1, 0, 8),
  (1, 1, 6),
  (2, 0, 8),
  (2, 1, 6),
  (3, 0, 8),
  (3, 1, 6),
  (4, 0, 8),
  (4, 1, 6),
  (5, 0, 8),
  (5, 1, 6);
-- Highway interchange ramps (grade 10): JTG D20-2006 11.3 匝道超高, 8 % in
-- general areas and 6 % in snowy and icy ones, as on the highways.
INSERT INTO [Road_Max_Super] VALUES
  (10, 0, 8),
  (10, 1, 6);

-- The superelevation of a radius range (Min_Radius <= R < Max_Radius) by
-- speed code and area (0 general, 1 snowy and icy; city roads 0), in
-- percent. The standards cited give the maximum superelevation at the
-- limit radius (Road_Max_Super, City_Max_Super; the limit radius of
-- Road_Min_Rad column 2, in snowy and icy areas column 6) and none from the
-- radius without superelevation (Road_Min_Rad column 4, crown slope up to
-- 2 %; column 7 on city interchange ramps) up, and make the crown slope the
-- least superelevation (JTG D20-2006 超高; CJJ 37-2012 表6.2.2). Each
-- speed's first range starts at its radius without superelevation, as the
-- rule editor wants; its last ends at the limit radius (below it the
-- maximum applies). The rule editor (addcgjkrule) changes the rows in an
-- installation.
--
-- Highways (codes 1 to 7), general crown slope up to 2 %: JTG D20-2006
-- 圆曲线半径与超高值, which gives for each superelevation the smallest radius
-- that takes it; a value holds from its radius up to the next one, 2 % up
-- to the radius without superelevation. The columns of 8 % (general areas)
-- end at the limit radii of Road_Min_Rad column 2, those of 6 % (snowy and
-- icy areas) at those of column 6. At 40, 30 and 20 km/h the transcription
-- at hand gives the 2 % and 3 % rows only: the rest of those columns was not
-- legible and is completed by the rule of the city roads below (the rule's
-- rows), which goes on from the table's last row down to the limit radius.
CREATE TABLE [Road_Super] ([Speed_Code] INTEGER, [Max_Radius] DOUBLE, [Min_Radius] DOUBLE, [Super_Grade] DOUBLE,
  [Area_Code] INTEGER);
INSERT INTO [Road_Super] VALUES
  (1, 5500, 2860, 2, 0),
  (1, 2860, 1990, 3, 0),
  (1, 1990, 1500, 4, 0),
  (1, 1500, 1190, 5, 0),
  (1, 1190, 980, 6, 0),
  (1, 980, 790, 7, 0),
  (1, 790, 650, 8, 0),
  (2, 4000, 2150, 2, 0),
  (2, 2150, 1480, 3, 0),
  (2, 1480, 1100, 4, 0),
  (2, 1100, 860, 5, 0),
  (2, 860, 690, 6, 0),
  (2, 690, 530, 7, 0),
  (2, 530, 400, 8, 0),
  (3, 2500, 1410, 2, 0),
  (3, 1410, 960, 3, 0),
  (3, 960, 710, 4, 0),
  (3, 710, 550, 5, 0),
  (3, 550, 420, 6, 0),
  (3, 420, 320, 7, 0),
  (3, 320, 250, 8, 0),
  (4, 1500, 870, 2, 0),
  (4, 870, 590, 3, 0),
  (4, 590, 430, 4, 0),
  (4, 430, 320, 5, 0),
  (4, 320, 240, 6, 0),
  (4, 240, 170, 7, 0),
  (4, 170, 125, 8, 0),
  (5, 600, 470, 2, 0),
  (5, 470, 310, 3, 0),
  (6, 350, 250, 2, 0),
  (6, 250, 170, 3, 0),
  (7, 150, 140, 2, 0),
  (7, 140, 90, 3, 0),
  (1, 5500, 2730, 2, 1),
  (1, 2730, 1840, 3, 1),
  (1, 1840, 1340, 4, 1),
  (1, 1340, 970, 5, 1),
  (1, 970, 710, 6, 1),
  (2, 4000, 2000, 2, 1),
  (2, 2000, 1320, 3, 1),
  (2, 1320, 920, 4, 1),
  (2, 920, 630, 5, 1),
  (2, 630, 440, 6, 1),
  (3, 2500, 1360, 2, 1),
  (3, 1360, 890, 3, 1),
  (3, 890, 600, 4, 1),
  (3, 600, 400, 5, 1),
  (3, 400, 270, 6, 1),
  (4, 1500, 800, 2, 1),
  (4, 800, 500, 3, 1),
  (4, 500, 320, 4, 1),
  (4, 320, 200, 5, 1),
  (4, 200, 135, 6, 1),
  (5, 600, 410, 2, 1),
  (5, 410, 250, 3, 1),
  (6, 350, 230, 2, 1),
  (6, 230, 140, 3, 1),
  (7, 150, 110, 2, 1),
  (7, 110, 70, 3, 1);
-- City roads, city and highway interchange ramps, and the highway columns
-- the table above leaves open, by one rule: just below the radius without
-- superelevation a curve takes the crown (2 %), and the superelevation
-- rises with the curvature to the maximum at the limit radius, one whole
-- percent from one range to the next and never more than the design speed
-- needs (V^2/(127 R) >= e, e as a fraction, at every radius of a range
-- above 2 %). The distribution is AASHTO's method 5 (A Policy on Geometric
-- Design of Highways and Streets) with the curvature counted from the
-- radius without superelevation R_0 (D = 1/R - 1/R_0: no superelevation at
-- R_0, the maximum at the limit radius): with the side friction f an
-- unsymmetrical parabola between "no side friction at the average running
-- speed V_R up to the maximum" and "side friction alone beyond it",
-- e = V^2 D / 127 - f (V the design speed, km/h; V_R AASHTO's average
-- running speed: 20, 30, 40, 47, 55, 63, 70, 85, 98 km/h at 20, 30, 40, 50,
-- 60, 70, 80, 100, 120 km/h). A range takes e at its smallest radius raised
-- to the next whole percent, at least 2 % (the crown of the "crown up to
-- 2 %" class; a steeper crown raises it where it is read) and at most the
-- maximum; a radius where e reaches a whole percent is rounded up (to 10 m
-- from 1000 m, 5 m from 100 m, 1 m below), so that no radius gets less than
-- the distribution, unless the range below it would then take more than
-- the speed needs (none of the rows here). Below the last row the table
-- above gives, a column goes on with the next percent at once and each
-- further one where the distribution reaches it (at 20 km/h the table's 3 %
-- ends at 90 m, so the 4 % just below it is more than 20 km/h needs there,
-- as the table's own 3 % is up to 140 m). The crown is the least
-- superelevation also where the speed would need less: on the ramps whose
-- radius without superelevation is that of a higher speed (the city ramps
-- at 70 km/h, the highway ramps at 70, 60, 50 and 35 km/h) the 2 % next to
-- that radius is more than V^2/(127 R). The rows are generated by
-- scripts/superelevation-rows from the radii, maxima and table rows of this
-- file.
-- The rule's rows (scripts/superelevation-rows):
INSERT INTO [Road_Super] VALUES
  (5, 310, 185, 4, 0),
  (5, 185, 150, 5, 0),
  (5, 150, 120, 6, 0),
  (5, 120, 92, 7, 0),
  (5, 92, 60, 8, 0),
  (6, 170, 105, 4, 0),
  (6, 105, 80, 5, 0),
  (6, 80, 62, 6, 0),
  (6, 62, 48, 7, 0),
  (6, 48, 30, 8, 0),
  (7, 90, 46, 4, 0),
  (7, 46, 37, 5, 0),
  (7, 37, 30, 6, 0),
  (7, 30, 23, 7, 0),
  (7, 23, 15, 8, 0),
  (11, 1600, 995, 2, 0),
  (11, 995, 815, 3, 0),
  (11, 815, 680, 4, 0),
  (11, 680, 565, 5, 0),
  (11, 565, 400, 6, 0),
  (12, 1000, 640, 2, 0),
  (12, 640, 530, 3, 0),
  (12, 530, 440, 4, 0),
  (12, 440, 360, 5, 0),
  (12, 360, 250, 6, 0),
  (13, 600, 370, 2, 0),
  (13, 370, 265, 3, 0),
  (13, 265, 150, 4, 0),
  (14, 400, 255, 2, 0),
  (14, 255, 180, 3, 0),
  (14, 180, 100, 4, 0),
  (15, 300, 70, 2, 0),
  (16, 150, 40, 2, 0),
  (17, 70, 20, 2, 0),
  (41, 2000, 935, 2, 0),
  (41, 935, 710, 3, 0),
  (41, 710, 555, 4, 0),
  (41, 555, 435, 5, 0),
  (41, 435, 280, 6, 0),
  (42, 2000, 825, 2, 0),
  (42, 825, 605, 3, 0),
  (42, 605, 455, 4, 0),
  (42, 455, 340, 5, 0),
  (42, 340, 205, 6, 0),
  (43, 1000, 520, 2, 0),
  (43, 520, 400, 3, 0),
  (43, 400, 310, 4, 0),
  (43, 310, 235, 5, 0),
  (43, 235, 145, 6, 0),
  (44, 700, 370, 2, 0),
  (44, 370, 285, 3, 0),
  (44, 285, 215, 4, 0),
  (44, 215, 160, 5, 0),
  (44, 160, 95, 6, 0),
  (45, 500, 265, 2, 0),
  (45, 265, 200, 3, 0),
  (45, 200, 150, 4, 0),
  (45, 150, 105, 5, 0),
  (45, 105, 60, 6, 0),
  (46, 300, 180, 2, 0),
  (46, 180, 140, 3, 0),
  (46, 140, 105, 4, 0),
  (46, 105, 76, 5, 0),
  (46, 76, 45, 6, 0),
  (47, 150, 105, 2, 0),
  (47, 105, 85, 3, 0),
  (47, 85, 69, 4, 0),
  (47, 69, 54, 5, 0),
  (47, 54, 35, 6, 0),
  (48, 150, 89, 2, 0),
  (48, 89, 71, 3, 0),
  (48, 71, 55, 4, 0),
  (48, 55, 41, 5, 0),
  (48, 41, 25, 6, 0),
  (49, 70, 47, 2, 0),
  (49, 47, 39, 3, 0),
  (49, 39, 31, 4, 0),
  (49, 31, 24, 5, 0),
  (49, 24, 15, 6, 0),
  (51, 2500, 1050, 2, 0),
  (51, 1050, 795, 3, 0),
  (51, 795, 625, 4, 0),
  (51, 625, 505, 5, 0),
  (51, 505, 415, 6, 0),
  (51, 415, 335, 7, 0),
  (51, 335, 230, 8, 0),
  (52, 2500, 920, 2, 0),
  (52, 920, 680, 3, 0),
  (52, 680, 525, 4, 0),
  (52, 525, 420, 5, 0),
  (52, 420, 335, 6, 0),
  (52, 335, 265, 7, 0),
  (52, 265, 175, 8, 0),
  (53, 1500, 635, 2, 0),
  (53, 635, 480, 3, 0),
  (53, 480, 375, 4, 0),
  (53, 375, 300, 5, 0),
  (53, 300, 235, 6, 0),
  (53, 235, 185, 7, 0),
  (53, 185, 120, 8, 0),
  (54, 1500, 525, 2, 0),
  (54, 525, 380, 3, 0),
  (54, 380, 290, 4, 0),
  (54, 290, 225, 5, 0),
  (54, 225, 170, 6, 0),
  (54, 170, 130, 7, 0),
  (54, 130, 80, 8, 0),
  (55, 600, 295, 2, 0),
  (55, 295, 225, 3, 0),
  (55, 225, 180, 4, 0),
  (55, 180, 140, 5, 0),
  (55, 140, 110, 6, 0),
  (55, 110, 80, 7, 0),
  (55, 80, 50, 8, 0),
  (56, 600, 255, 2, 0),
  (56, 255, 190, 3, 0),
  (56, 190, 145, 4, 0),
  (56, 145, 110, 5, 0),
  (56, 110, 79, 6, 0),
  (56, 79, 58, 7, 0),
  (56, 58, 35, 8, 0),
  (57, 350, 170, 2, 0),
  (57, 170, 130, 3, 0),
  (57, 130, 99, 4, 0),
  (57, 99, 76, 5, 0),
  (57, 76, 56, 6, 0),
  (57, 56, 41, 7, 0),
  (57, 41, 25, 8, 0),
  (5, 250, 155, 4, 1),
  (5, 155, 110, 5, 1),
  (5, 110, 60, 6, 1),
  (6, 140, 88, 4, 1),
  (6, 88, 61, 5, 1),
  (6, 61, 35, 6, 1),
  (7, 70, 39, 4, 1),
  (7, 39, 27, 5, 1),
  (7, 27, 15, 6, 1),
  (51, 2500, 1020, 2, 1),
  (51, 1020, 740, 3, 1),
  (51, 740, 545, 4, 1),
  (51, 545, 390, 5, 1),
  (51, 390, 230, 6, 1),
  (52, 2500, 890, 2, 1),
  (52, 890, 630, 3, 1),
  (52, 630, 445, 4, 1),
  (52, 445, 310, 5, 1),
  (52, 310, 175, 6, 1),
  (53, 1500, 615, 2, 1),
  (53, 615, 445, 3, 1),
  (53, 445, 315, 4, 1),
  (53, 315, 215, 5, 1),
  (53, 215, 120, 6, 1),
  (54, 1500, 505, 2, 1),
  (54, 505, 345, 3, 1),
  (54, 345, 230, 4, 1),
  (54, 230, 150, 5, 1),
  (54, 150, 80, 6, 1),
  (55, 600, 285, 2, 1),
  (55, 285, 210, 3, 1),
  (55, 210, 145, 4, 1),
  (55, 145, 92, 5, 1),
  (55, 92, 50, 6, 1),
  (56, 600, 245, 2, 1),
  (56, 245, 175, 3, 1),
  (56, 175, 110, 4, 1),
  (56, 110, 67, 5, 1),
  (56, 67, 35, 6, 1),
  (57, 350, 165, 2, 1),
  (57, 165, 120, 3, 1),
  (57, 120, 75, 4, 1),
  (57, 75, 48, 5, 1),
  (57, 48, 25, 6, 1);

-- The steepest superelevation run-off, as X of the maximum relative
-- gradient 1/X of the outer carriageway edge against the rotation axis, by
-- speed code: Center_Rate rotating about the centre line, Edge_Rate about
-- an edge (the inner carriageway edge or the median edge). JTG D20-2006
-- 超高渐变率 (highways, codes 1 to 7: 1/250 and 1/200 at 120 km/h down to
-- 1/100 and 1/50 at 20 km/h); CJJ 37-2012 超高渐变率 (city roads, codes 11 to
-- 17). A run-off steeper than this is lengthened to it by the
-- superelevation design, which says so; the flattest one (drainage, 1/330)
-- is the design's own limit.
CREATE TABLE [Road_Super_Rate] ([Speed_Code] INTEGER, [Center_Rate] DOUBLE, [Edge_Rate] DOUBLE);
INSERT INTO [Road_Super_Rate] VALUES
  (1, 250, 200),
  (2, 225, 175),
  (3, 200, 150),
  (4, 175, 125),
  (5, 150, 100),
  (6, 125, 75),
  (7, 100, 50),
  (11, 225, 175),
  (12, 200, 150),
  (13, 175, 125),
  (14, 160, 115),
  (15, 150, 100),
  (16, 125, 75),
  (17, 100, 50);
-- Interchange ramps: the rates of their roads' code at the ramp's design
-- speed, and where that code lists no such speed the rate of the next
-- higher speed it lists (the stricter one): highway ramps (codes 51 to 57)
-- by JTG D20-2006, city ramps (codes 41 to 49) by CJJ 37-2012.
INSERT INTO [Road_Super_Rate] VALUES
  (51, 200, 150),
  (52, 200, 150),
  (53, 175, 125),
  (54, 175, 125),
  (55, 150, 100),
  (56, 150, 100),
  (57, 125, 75),
  (41, 200, 150),
  (42, 200, 150),
  (43, 175, 125),
  (44, 160, 115),
  (45, 150, 100),
  (46, 150, 100),
  (47, 125, 75),
  (48, 125, 75),
  (49, 100, 50);

-- The widening of a lane on city roads (Min_Radius < R <= Max_Radius):
-- CJJ 37-2012 圆曲线每条车道的加宽值, types 1 小型车, 2 普通汽车,
-- 3 铰接车; the city interchange ramps (types 4 to 6) take the same
-- vehicles' values.
CREATE TABLE [City_Widen] ([Widen_Type] INTEGER, [Max_Radius] DOUBLE, [Min_Radius] DOUBLE, [Widen_Value] DOUBLE);
INSERT INTO [City_Widen] VALUES
  (1, 250, 200, 0.28),
  (1, 200, 150, 0.3),
  (1, 150, 100, 0.32),
  (1, 100, 60, 0.35),
  (1, 60, 50, 0.39),
  (1, 50, 40, 0.4),
  (1, 40, 30, 0.45),
  (1, 30, 20, 0.6),
  (1, 20, 15, 0.7),
  (2, 250, 200, 0.4),
  (2, 200, 150, 0.45),
  (2, 150, 100, 0.6),
  (2, 100, 60, 0.7),
  (2, 60, 50, 0.9),
  (2, 50, 40, 1),
  (2, 40, 30, 1.3),
  (2, 30, 20, 1.8),
  (2, 20, 15, 2.4),
  (3, 250, 200, 0.45),
  (3, 200, 150, 0.55),
  (3, 150, 100, 0.75),
  (3, 100, 60, 0.95),
  (3, 60, 50, 1.25),
  (3, 50, 40, 1.5),
  (3, 40, 30, 1.9),
  (3, 30, 20, 2.8),
  (3, 20, 15, 3.5),
  (4, 250, 200, 0.28),
  (4, 200, 150, 0.3),
  (4, 150, 100, 0.32),
  (4, 100, 60, 0.35),
  (4, 60, 50, 0.39),
  (4, 50, 40, 0.4),
  (4, 40, 30, 0.45),
  (4, 30, 20, 0.6),
  (4, 20, 15, 0.7),
  (5, 250, 200, 0.4),
  (5, 200, 150, 0.45),
  (5, 150, 100, 0.6),
  (5, 100, 60, 0.7),
  (5, 60, 50, 0.9),
  (5, 50, 40, 1),
  (5, 40, 30, 1.3),
  (5, 30, 20, 1.8),
  (5, 20, 15, 2.4),
  (6, 250, 200, 0.45),
  (6, 200, 150, 0.55),
  (6, 150, 100, 0.75),
  (6, 100, 60, 0.95),
  (6, 60, 50, 1.25),
  (6, 50, 40, 1.5),
  (6, 40, 30, 1.9),
  (6, 30, 20, 2.8),
  (6, 20, 15, 3.5);

-- The widening of a two-lane highway (Min_Radius <= R < Max_Radius, and
-- R = Max_Radius in a class's first row, 250 m: the code's columns
-- 250～200, <200～150, <150～100, ... <20～15 each hold their smaller radius,
-- the first also 250 m): JTG D20-2006 表7.6.1 双车道路面加宽值, classes 1
-- to 3; the highway interchange ramps (types 4 and 5) take classes 1 and 2.
CREATE TABLE [Road_Widen] ([Widen_Type] INTEGER, [Max_Radius] DOUBLE, [Min_Radius] DOUBLE, [Widen_Value] DOUBLE);
INSERT INTO [Road_Widen] VALUES
  (1, 250, 200, 0.4),
  (1, 200, 150, 0.6),
  (1, 150, 100, 0.8),
  (1, 100, 70, 1),
  (1, 70, 50, 1.2),
  (1, 50, 30, 1.4),
  (1, 30, 25, 1.8),
  (1, 25, 20, 2.2),
  (1, 20, 15, 2.5),
  (2, 250, 200, 0.6),
  (2, 200, 150, 0.7),
  (2, 150, 100, 0.9),
  (2, 100, 70, 1.2),
  (2, 70, 50, 1.5),
  (2, 50, 30, 2),
  (3, 250, 200, 0.8),
  (3, 200, 150, 1),
  (3, 150, 100, 1.5),
  (3, 100, 70, 2),
  (3, 70, 50, 2.5),
  (4, 250, 200, 0.4),
  (4, 200, 150, 0.6),
  (4, 150, 100, 0.8),
  (4, 100, 70, 1),
  (4, 70, 50, 1.2),
  (4, 50, 30, 1.4),
  (4, 30, 25, 1.8),
  (4, 25, 20, 2.2),
  (4, 20, 15, 2.5),
  (5, 250, 200, 0.6),
  (5, 200, 150, 0.7),
  (5, 150, 100, 0.9),
  (5, 100, 70, 1.2),
  (5, 70, 50, 1.5),
  (5, 50, 30, 2);

-- Stopping sight distance (m) by design speed (km/h) at junctions: CJJ
-- 152-2010 表4.3.3, the sight triangle dialog's own table.
CREATE TABLE [Stop_Sight_Distance] ([Speed] DOUBLE, [SafeStopDis] DOUBLE);
INSERT INTO [Stop_Sight_Distance] VALUES
  (10, 10),
  (15, 15),
  (20, 20),
  (25, 25),
  (30, 30),
  (35, 35),
  (40, 40),
  (45, 50),
  (50, 60),
  (60, 75);

-- The plan facilities' norms (the right-turn and speed-change lanes, PM_Type
-- 2; the channelising islands, PM_Type 4 to 7): the least (Min_Value) and
-- the preferred (Max_Value) value of an item (Param) of an entry lane
-- (InOut_Type 0), an exit lane (1) or either (-1) on a road grade
-- (Road_Grade, -1 any grade; the grade numbers of Speed), in metres.
-- CJJ 152-2010 城市道路交叉口设计规程, 进口道与出口道的车道宽度: the lane width of an
-- entry lane (at least 3.0 m, 3.25 m where large vehicles turn) and of an
-- exit lane (3.5 m, at least 3.25 m where the room is restricted), the
-- widening ("拓宽值") of the lane added.
-- Not at hand and left out, so the dialogs check no minimum for them: the
-- lengths of the lanes' transitions ("过渡段") and speed-change stretches
-- ("变速段") by grade, and the channelising islands' widths, lengths and
-- radii; the clause numbers of the lane widths were not at hand either.
CREATE TABLE [PM_Editor_NormData] ([PM_Type] INTEGER, [Param] TEXT(50), [InOut_Type] INTEGER,
  [Road_Grade] INTEGER, [Min_Value] DOUBLE, [Max_Value] DOUBLE);
INSERT INTO [PM_Editor_NormData] VALUES
  (2, '拓宽值', 0, -1, 3, 3.25),
  (2, '拓宽值', 1, -1, 3.25, 3.5);
