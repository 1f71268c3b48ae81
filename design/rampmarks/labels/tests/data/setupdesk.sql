-- The label layers' standards as the route label tests need them (the
-- five-column layout, weights in hundredths of a millimetre); the other two
-- tables the standard is searched in are empty.
CREATE TABLE [kvvrtcgl] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE, [所属模块] TEXT(255));
CREATE TABLE [PELVALayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE);
CREATE TABLE [YUXLayer] ([图层名] TEXT(255), [图层含义] TEXT(255), [颜色] INTEGER, [线型] TEXT(255), [线宽] DOUBLE);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_平曲线特征点', '平曲线特征点', 1, 'CONTINUOUS', 25);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_缓和曲线参数', '缓和曲线参数', 2, 'CONTINUOUS', 25);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_单元切交点', '单元切交点', 3, 'CONTINUOUS', 25);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_道路方向', '道路方向', 4, 'CONTINUOUS', 25);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_路线名称', '路线名称', 5, 'CONTINUOUS', 25);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_剖面线', '剖面线', 6, 'CONTINUOUS', 25);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_路线交叉点桩号', '路线交叉点桩号', 7, 'CONTINUOUS', 25);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_任意点桩号和坐标', '任意点桩号和坐标', 1, 'CONTINUOUS', 25);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_桩号与距离', '桩号与距离', 2, 'CONTINUOUS', 25);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_桩号与高程', '桩号与高程', 3, 'CONTINUOUS', 25);
INSERT INTO [YUXLayer] VALUES ('互通式立交标注_交点', '交点', 1, 'CONTINUOUS', 25);
