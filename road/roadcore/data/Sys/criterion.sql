-- The design criteria database criterion.mdb: the road grades with their
-- design speeds, and the limits the plan alignment standards check reads,
-- each keyed by a speed code.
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
-- Not given: the small-deflection curve length of 50 km/h city roads.
-- Left empty: the interchange ramps (grades 9 and 10, no speed codes, so
-- their check stops at the speed), their spiral parameters (Road_HXQX_A),
-- the switchback limits (Road_HTQX_ZhiBiao) and the radii by superelevation
-- cross slope (Road_Min_Rad columns 8 to 10), which only the ramps read.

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
CREATE TABLE [Road_Min_Rad] ([Speed_Code] INTEGER, [Limit_Rad] DOUBLE, [General_Rad] DOUBLE, [NoCG_Rad] DOUBLE,
  [NoCG_Rad_Steep] DOUBLE, [Snow_Rad] DOUBLE, [NoHH_Rad] DOUBLE, [CG2_Rad] DOUBLE, [CG4_Rad] DOUBLE, [CG6_Rad] DOUBLE);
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
-- deflection in degrees: JTG D20-2006 表7.8.2. CJJ 37-2012 gives no such
-- length: the city roads take JTG D20-2006's value at the same design
-- speed, and 50 km/h, which JTG D20-2006 does not list, has no row.
CREATE TABLE [Road_PQX_SA_MinLen] ([Speed_Code] INTEGER, [MinLen] DOUBLE);
INSERT INTO [Road_PQX_SA_MinLen] VALUES
  (1, 1400),
  (2, 1200),
  (3, 1000),
  (4, 700),
  (5, 500),
  (6, 350),
  (7, 280),
  (11, 1200),
  (12, 1000),
  (13, 700),
  (15, 500),
  (16, 350),
  (17, 280);

-- Switchback limits by road and switchback design speed (left empty).
CREATE TABLE [Road_HTQX_ZhiBiao] ([Speed] INTEGER, [DesignSpeed] INTEGER, [MinRad] DOUBLE, [MinHHLen] DOUBLE,
  [MaxGrade] DOUBLE, [Widening] DOUBLE, [SuperElev] DOUBLE);

-- Minimum radius without spiral on city roads (m): CJJ 37-2012 表6.2.4-2.
CREATE TABLE [City_NoHHQX_MinRad] ([Speed_Code] INTEGER, [MinRad] DOUBLE);
INSERT INTO [City_NoHHQX_MinRad] VALUES
  (11, 3000),
  (12, 2000),
  (13, 1000),
  (14, 700),
  (15, 500);

-- Minimum spiral parameter of interchange ramps (left empty).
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
