-- A small database for the tests: a stake-code table and a table of every
-- Jet column type.
CREATE TABLE [kv_stkcd] ([桩号代号] TEXT(255), [道路名称] TEXT(255));
INSERT INTO [kv_stkcd] VALUES ('K1', '主线');
INSERT INTO [kv_stkcd] VALUES ('A2', '匝道A');
INSERT INTO [kv_stkcd] VALUES ('b3', 'Ramp "B"; north');

CREATE TABLE Types (
  ID COUNTER PRIMARY KEY,
  Txt TEXT(50),
  Memo1 MEMO,
  Lng LONG,
  Shrt SHORT,
  Byt BYTE,
  Dbl DOUBLE,
  Sgl SINGLE,
  Flag YESNO,
  Dt DATETIME,
  Money CURRENCY
);
INSERT INTO Types (Txt, Memo1, Lng, Shrt, Byt, Dbl, Sgl, Flag, Dt, Money)
  VALUES ('abc', 'long text', 100000, 12, 200, 1.5, 2.25, True, #3/15/2024 10:30:00#, 12.3456);
