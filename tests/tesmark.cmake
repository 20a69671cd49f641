# The password table printer: its command line, files and output bytes end
# to end, and whole runs in process on memory streams.
add_end_to_end_test(tesmark_end_to_end tesmark_cases.py PROGRAMS tesmark)
add_unit_test(password_table_test SOURCES unit/password_table_test.cc LIBS pwdtable)
add_end_to_end_test(tesmark_hostile_input tesmark_hostile_cases.py PROGRAMS tesmark)
