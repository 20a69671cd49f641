"""The project's scripts. Two of them are the models that the tests check
the programs against, and that the build and the benchmark use too, so the
tests import them as scripts.image_part2 and scripts.make_capture: image
part 2 of the node firmware, and the capture generator."""
