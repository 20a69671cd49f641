# quidor: the end-to-end table, run against the image sum this build expects,
# and the pieces that are subtle on their own.
add_end_to_end_test(quidor_end_to_end quidor_cases.py PROGRAMS quidor)

add_unit_test(image_sum_test SOURCES unit/image_sum_test.cc LIBS helptext)
add_unit_test(programmer_test SOURCES unit/programmer_test.cc LIBS helptext)
add_end_to_end_test(quidor_hostile_input quidor_hostile_cases.py PROGRAMS quidor)
# The setting's one rule, held to quidor, the build and the image model.
add_end_to_end_test(image_sum_setting test_image_sum_setting.py PROGRAMS quidor)
