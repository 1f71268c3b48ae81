-- The retaining-wall size database KvDtqSize.mdb: the size rows of the four
-- standard wall kinds (all sizes in mm, one row a wall height h), their
-- slopes N0 to N3, the fill walls' connection points and the table of the
-- user's own walls (empty; the wall manager makes its columns).
--
-- The sizes are a standard series of this installation, chosen so that the
-- derived slopes and sizes stay in the usual range: the face slope 1:0.25 of
-- the inclined walls, a heel slope of 0.2:1, and bases that widen with the
-- height.

-- 仰斜式: h, b1 (top width), b (base width), b2 and h1 (the foot step), h2
-- (the base's rise, N2 = h2 / b).
CREATE TABLE [YxSize] (h DOUBLE, b1 DOUBLE, b DOUBLE, b2 DOUBLE, h1 DOUBLE, h2 DOUBLE);
INSERT INTO [YxSize] VALUES
  (2000, 500, 800, 0, 0, 160),
  (3000, 600, 1000, 0, 0, 200),
  (4000, 700, 1250, 200, 500, 250),
  (5000, 800, 1500, 250, 600, 300),
  (6000, 900, 1750, 300, 700, 350);

-- 俯斜式: h, b1, b3 (derived), b, b2, h1, h2.
CREATE TABLE [FxSize] (h DOUBLE, b1 DOUBLE, b3 DOUBLE, b DOUBLE, b2 DOUBLE, h1 DOUBLE, h2 DOUBLE);
INSERT INTO [FxSize] VALUES
  (2000, 500, 0, 1100, 0, 0, 110),
  (3000, 600, 0, 1400, 0, 0, 140),
  (4000, 700, 1450, 1800, 250, 500, 180),
  (5000, 800, 1800, 2200, 300, 600, 220);

-- 直立式: h, b1, b3 (derived), b, b2, h1, h2.
CREATE TABLE [ZlSize] (h DOUBLE, b1 DOUBLE, b3 DOUBLE, b DOUBLE, b2 DOUBLE, h1 DOUBLE, h2 DOUBLE);
INSERT INTO [ZlSize] VALUES
  (2000, 500, 0, 1000, 0, 0, 100),
  (3000, 600, 0, 1300, 0, 0, 130),
  (4000, 700, 1550, 1700, 200, 500, 170),
  (5000, 800, 1900, 2100, 250, 600, 210);

-- 衡重式: h, h1 (below the shelf), b1, b, b2 and b3 (derived), b4, h4.
CREATE TABLE [HzSize] (h DOUBLE, h1 DOUBLE, b1 DOUBLE, b DOUBLE, b2 DOUBLE, b3 DOUBLE, b4 DOUBLE, h4 DOUBLE);
INSERT INTO [HzSize] VALUES
  (6000, 2400, 600, 2000, 0, 0, 300, 1200),
  (7000, 2800, 650, 2300, 0, 0, 350, 1400),
  (8000, 3200, 700, 2600, 0, 0, 400, 1600);

CREATE TABLE [PoDu] ([DtqType] TEXT(10), N0 DOUBLE, N1 DOUBLE, N2 DOUBLE, N3 DOUBLE);
INSERT INTO [PoDu] VALUES
  ('YXS', 0.1, 0.25, 0.2, 0.2),
  ('FXS', 0.2, 0.25, 0.05, 0.1),
  ('ZLS', 0.2, 0.25, 0, 0.1),
  ('HZS', 0.2, 0.3, 0.25, 0.25);

CREATE TABLE [ConnectPt] ([类型] TEXT(10), [模式] LONG, [距离] DOUBLE, [比例] DOUBLE);
INSERT INTO [ConnectPt] VALUES
  ('YXS', 0, 0, 0),
  ('FXS', 0, 0, 0),
  ('ZLS', 0, 0, 0),
  ('HZS', 0, 0, 0);

CREATE TABLE [CustomSize] ([名称] CHAR(255) PRIMARY KEY, [高度1] DOUBLE, [宽度1] DOUBLE, [高度2] DOUBLE,
  [宽度2] DOUBLE);
