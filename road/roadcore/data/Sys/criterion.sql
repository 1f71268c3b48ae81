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
--   CJJ 152-2010 城市道路交叉口设计规程: 表4.3.3 停车视距.
-- Not given: the small-deflection curve length of 50 km/h city roads, the
-- superelevation of radius ranges (Road_Super).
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

-- The superelevation of a radius range (Min_Radius <= R < Max_Radius) by
-- speed code and area. Left empty: the standards cited give no such
-- ranges; the rule extension dialog (addcgjkrule) adds them, the first
-- range of a speed starting at its radius without superelevation.
CREATE TABLE [Road_Super] ([Speed_Code] INTEGER, [Max_Radius] DOUBLE, [Min_Radius] DOUBLE, [Super_Grade] DOUBLE,
  [Area_Code] INTEGER);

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

-- The widening of a two-lane highway (Min_Radius <= R < Max_Radius):
-- JTG D20-2006 双车道路面加宽值, classes 1 to 3; the highway interchange ramps
-- (types 4 and 5) take classes 1 and 2.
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
