-- The empty stake-code database a new project gets: one row per road, its
-- stake code and name.
CREATE TABLE [kv_stkcd] ([桩号代号] TEXT(255) PRIMARY KEY, [道路名称] TEXT(255));
