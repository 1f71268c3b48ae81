-- A project's stake-code database as the project template ships it: the
-- roads of the project, one row each, the stake code unique.
CREATE TABLE [kv_stkcd] ([桩号代号] TEXT(255) PRIMARY KEY, [道路名称] TEXT(255));
INSERT INTO [kv_stkcd] VALUES ('R1', '主线');
INSERT INTO [kv_stkcd] VALUES ('R2', '匝道A');
