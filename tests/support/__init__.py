"""What the tests share: the end-to-end case and the run that checks it, the
inputs and setups the tables build their cases from, the reasons a case
cannot run on a host, and the two independent models the tables check the
programs against (the capture generator and the image part 2 model).

The models never call the programs' code or read their tables: a fault in a
program must not be copied into what it is checked against.
"""
