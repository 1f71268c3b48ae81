#!/usr/bin/env python3
"""scripts/check-criterion-tables on small source trees: a shipped criteria
database text and a module's sources querying it."""
import unittest

from checktree import run_check

SHIPPED_PATH = "road/roadcore/data/Sys/criterion.sql"
SOURCE = "design/mod/part/src/check.cpp"

SHIPPED = """-- a comment naming [Gone]: CREATE TABLE [Gone] ([A] INTEGER);
CREATE TABLE [Speed] ([Road_Grade] INTEGER, [Speed] INTEGER, [Speed_Code] INTEGER);
INSERT INTO [Speed] VALUES
  (1, 120, 1),
  (0, 60, 13);
CREATE TABLE [Grade_Limits] ([Speed_Code] INTEGER, [MaxVGrade] INTEGER, [Exit_Up] DOUBLE);
INSERT INTO [Grade_Limits] VALUES (1, 3, NULL);
CREATE TABLE [Named] ([Name] TEXT(20));
INSERT INTO [Named] VALUES ('(a)');
CREATE TABLE [Empty] ([Speed_Code] INTEGER, [A_Value] DOUBLE);
"""


def run(files, shipped=SHIPPED):
    tree = dict(files)
    if shipped is not None:
        tree[SHIPPED_PATH] = shipped
    return run_check("check-criterion-tables", tree)


def source(body, opens="    RoadPub::CntToCriterion(db);"):
    return f'#include "roadcore/model/roadgrade.h"\n\nbool Load(CAdoForDL& db) {{\n{opens}\n{body}\n}}\n'


class CheckCriterionTablesTest(unittest.TestCase):
    def test_a_queried_table_missing_or_empty_is_named_at_its_query(self):
        rows = [
            ("a table not created", '    db.GetRecordFromDB(L"select * from City_MaxVGrade where Speed_Code=?");',
             'table "City_MaxVGrade" is queried but ' + SHIPPED_PATH + " does not create it"),
            ("a table created without rows", '    db.GetRecordFromDB(L"SELECT A_Value FROM [Empty]");',
             'table "Empty" is queried but ' + SHIPPED_PATH + " gives it no rows"),
            ("a query over adjacent literals", '    db.GetRecordFromDB(L"select Min_Len from "\n'
                                               '                       L"Road_MinVLen where Speed_Code=1");',
             'table "Road_MinVLen" is queried'),
            ("an insert", '    db.ExecuteSQL(L"INSERT INTO Road_Super (Speed_Code) VALUES (?)");',
             'table "Road_Super" is queried'),
            ("an update", '    db.ExecuteSQL(L"UPDATE Road_Widen SET Widen_Value = 1");', 'table "Road_Widen" is queried'),
            ("a table asked about by a constant", '    const wchar_t* const kTable = L"Norms";\n'
                                                  '    db.IsTableExist(kTable);', 'table "Norms" is queried'),
        ]
        for what, body, message in rows:
            with self.subTest(what):
                code, out = run({SOURCE: source(body)})
                self.assertEqual(code, 1, out)
                self.assertIn(f"{SOURCE}:", out)
                self.assertIn(message, out)
                self.assertNotIn('"Speed"', out)

    def test_tables_created_with_rows_pass(self):
        body = ('    db.GetRecordFromDB(L"select Speed_Code from Speed where Road_Grade=?");\n'
                '    db.GetRecordFromDB(L"select * from Grade_Limits where Speed_Code=?");\n'
                '    db.GetRecordFromDB(L"select Name from [Named]");')
        code, out = run({SOURCE: source(body)})
        self.assertEqual(code, 0, out)
        self.assertEqual(out, "")

    def test_a_file_handed_the_database_names_it_in_its_comments(self):
        body = '    db.GetRecordFromDB(L"select * from City_MaxVGrade");'
        code, out = run({SOURCE: "// The rule tables of criterion.mdb.\n" + source(body, opens="")})
        self.assertEqual(code, 1, out)
        self.assertIn('table "City_MaxVGrade"', out)

    def test_other_databases_tests_and_comments_are_not_checked(self):
        query = '    db.GetRecordFromDB(L"select * from Missing");'
        code, out = run({
            "design/mod/part/src/other.cpp": source(query, opens="    db.OpenAccess(L\"setupdesk.mdb\");"),
            "design/mod/part/tests/check_test.cpp": source(query),
            "design/mod/bench/check_bench.cpp": source(query),
            SOURCE: source('    // db.GetRecordFromDB(L"select * from Missing");'),
        })
        self.assertEqual(code, 0, out)

    def test_a_missing_database_text_fails(self):
        code, out = run({SOURCE: source('    db.GetRecordFromDB(L"select * from Speed");')}, shipped=None)
        self.assertEqual(code, 1, out)
        self.assertIn(SHIPPED_PATH, out)


if __name__ == "__main__":
    unittest.main()
