-- A retaining-wall size database for the tests: the size tables of the four
-- standard types, their slope ratios, the fill-wall positioning and two
-- user-defined walls (and a row without a name).
CREATE TABLE [YxSize] (h DOUBLE, b1 DOUBLE, b DOUBLE, b2 DOUBLE, h1 DOUBLE, h2 DOUBLE);
INSERT INTO [YxSize] VALUES (2000, 500, 900, 0, 0, 150);
INSERT INTO [YxSize] VALUES (3000, 600, 1200, 200, 800, 200);

CREATE TABLE [FxSize] (h DOUBLE, b1 DOUBLE, b3 DOUBLE, b DOUBLE, b2 DOUBLE, h1 DOUBLE, h2 DOUBLE);
INSERT INTO [FxSize] VALUES (2500, 500, 700, 1300, 250, 600, 120);

CREATE TABLE [ZlSize] (h DOUBLE, b1 DOUBLE, b3 DOUBLE, b DOUBLE, b2 DOUBLE, h1 DOUBLE, h2 DOUBLE);
INSERT INTO [ZlSize] VALUES (1500, 400, 500, 800, 0, 0, 100);
INSERT INTO [ZlSize] VALUES (2500, 450, 650, 1000, 0, 0, 120);

CREATE TABLE [HzSize] (h DOUBLE, h1 DOUBLE, b1 DOUBLE, b DOUBLE, b2 DOUBLE, b3 DOUBLE, b4 DOUBLE, h4 DOUBLE);
INSERT INTO [HzSize] VALUES (6000, 2400, 600, 2000, 1100, 1900, 300, 1200);

CREATE TABLE [PoDu] ([DtqType] TEXT(10), N0 DOUBLE, N1 DOUBLE, N2 DOUBLE, N3 DOUBLE);
INSERT INTO [PoDu] VALUES ('YXS', 0.2, 0.25, 0.05, 0.1);
INSERT INTO [PoDu] VALUES ('FXS', 0.15, 0.3, 0.2, 0.12);
INSERT INTO [PoDu] VALUES ('ZLS', 0.05, 0.4, 0, 0.08);
INSERT INTO [PoDu] VALUES ('HZS', 0.1, 0.45, 0.25, 0.2);

CREATE TABLE [ConnectPt] ([类型] TEXT(10), [模式] LONG, [距离] DOUBLE, [比例] DOUBLE);
INSERT INTO [ConnectPt] VALUES ('YXS', 0, 100, 0.5);
INSERT INTO [ConnectPt] VALUES ('FXS', 1, 150, 0.25);
INSERT INTO [ConnectPt] VALUES ('ZLS', 0, 200, 0);
INSERT INTO [ConnectPt] VALUES ('HZS', 1, 0, 0.75);

CREATE TABLE [CustomSize] ([名称] TEXT(50), [高度1] DOUBLE, [宽度1] DOUBLE, [高度2] DOUBLE, [宽度2] DOUBLE,
  [高度3] DOUBLE, [宽度3] DOUBLE);
INSERT INTO [CustomSize] VALUES ('台阶墙', 500, 300, 800, 0, 0, 0);
INSERT INTO [CustomSize] VALUES ('', 100, 100, 0, 0, 0, 0);
INSERT INTO [CustomSize] VALUES ('空墙', 0, 0, 0.0005, 0, 0, 0);
