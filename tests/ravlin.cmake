add_end_to_end_test(ravlin_end_to_end ravlin ravlin_cases.py)
add_unit_test(converter_scanner_test SOURCES unit/scanner_test.cc LIBS ravlin_core)
