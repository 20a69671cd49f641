"""The tests: a package, so that tests.support is found under that name ahead
of any other package called tests."""
