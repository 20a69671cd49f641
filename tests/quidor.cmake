# quidor: the end-to-end table, run against the image sum this build expects,
# and the pieces that are subtle on their own.
add_end_to_end_test(quidor_end_to_end quidor quidor_cases.py
  --set image_sum=${QUIDOR_IMAGE_SUM})

add_unit_test(image_sum_test SOURCES unit/image_sum_test.cc LIBS helptext)
add_unit_test(quidor_run_test SOURCES unit/quidor_run_test.cc LIBS helptext)
add_end_to_end_test(quidor_hostile_input quidor quidor_hostile_cases.py
  --set image_sum=${QUIDOR_IMAGE_SUM})
