# The conversion ravlin makes, written in awk for bench/run to time beside
# it: a capture of the node's displays in, the reload file out on standard
# output, as in
#
#     mawk -f bench/ravlin.awk capture.txt > reload.txt
#
# It reads the capture as ravlin reads one with CR LF line ends (a Ctrl-Z
# ends it, a line longer than 79 characters is taken in pieces), applies the
# same line tests in the same order and builds each command with the same
# scans and windows over an 80-column line buffer. bench/run checks that it
# writes the same bytes as ravlin on the benchmark captures. What it leaves
# out: a CR that no LF follows, which ends a line for ravlin (it drops every
# CR), a NUL in the capture (it stands for the buffer's NULs, as "\001"), a
# last line without its LF (taken as if it had one), and the messages and
# summary on standard output; a mode or parm line without its values line,
# or a locked route line without its ":", ends it with ravlin's status, 2
# or 4.

BEGIN {
  RS = "\n"
  ORS = "\r\n"
  NUL = "\001"  # a NUL of the line buffer
  LONGEST = 68  # the longest command
  BLANKS = sprintf("%80s", "")
  NULS = BLANKS
  gsub(/ /, NUL, NULS)
  fill = NULS  # NULs before the first line, blanks after every later one
  pending = ""
  have_pending = 0
  ended = 0
  parm_number = 1
  while (next_piece()) {
    load(fill)
    convert()
    fill = BLANKS
  }
  exit
}

# --- the capture, a line buffer at a time ------------------------------------

# The next piece of the capture, at most 79 characters with its LF, into
# `piece`; 0 at the end of the capture.
function next_piece(    line, mark) {
  if (!have_pending) {
    if (ended || (getline line) <= 0) return 0
    if (index(line, "\r") > 0) gsub(/\r/, "", line)
    mark = index(line, "\032")
    if (mark > 0) {
      line = substr(line, 1, mark - 1)
      ended = 1
      if (line == "") return 0
      pending = line
    } else {
      pending = line "\n"
    }
    have_pending = 1
  }
  piece = substr(pending, 1, 79)
  pending = substr(pending, 80)
  if (pending == "") have_pending = 0
  return 1
}

# Puts `piece` in the line buffer `L` over what `under` fills it with.
function load(under) {
  L = piece NUL substr(under, length(piece) + 2)
  text = piece
  cut = index(text, NUL)
  if (cut > 0) text = substr(text, 1, cut - 1)
}

# The byte at `column`, or a NUL outside the buffer.
function at(column) {
  if (column < 0 || column >= 80) return NUL
  return substr(L, column + 1, 1)
}

function is_end(c) { return c == "\n" || c == NUL }

# --- the scans ---------------------------------------------------------------

# Each scan looks at its window as one string: match() and index() find
# what ends it, where a loop over the columns would take each in turn.
function skip_blanks(from,    found) {
  if (from < 0) return -1
  found = match(substr(L, from + 1, 21), /[^ \n\001]/)
  return found > 0 ? from + found - 1 : -1
}

function find_blank(from,    found) {
  if (from < 0) return -1
  found = index(substr(L, from + 1, 20), " ")
  return found > 0 ? from + found - 1 : -1
}

# The column of the first `c` from `from` up to the line's NUL, or -1.
function find(c, from,    found) {
  if (from < 0 || from >= 80) return -1
  found = index(substr(text, from + 1), c)
  return found > 0 ? from + found - 1 : -1
}

# --- the command -------------------------------------------------------------

function start(word) {
  command = word
  position = length(word)
}

function store(c) {
  if (position < LONGEST) command = command c
  position++
}

function append(run) {
  if (position < LONGEST) command = command substr(run, 1, LONGEST - position)
  position += length(run)
}

# The copies: each takes the run from `scan` up to where it ends, and moves
# `scan` there.
function copy_char() {
  if (scan < 0 || scan >= 80) return
  store(substr(L, scan + 1, 1))
  scan++
}

# The run from `scan` up to the first match of `ending` in `window`
# columns of it, or all of them.
function copy_until(window, ending,    run, found) {
  if (scan < 0 || scan >= 80) return
  run = substr(L, scan + 1, window)
  found = match(run, ending)
  if (found > 0) run = substr(run, 1, found - 1)
  append(run)
  scan += length(run)
}

function copy_to_blank(limit) { copy_until(limit, " ") }
function copy_field() { copy_until(80, "[ \n\001]") }
function copy_rest_of_line() { copy_until(80, "[\n\001]") }

# A command that took a line end from the line ends at its NUL, and its LFs
# are line ends too.
function emit(    cut) {
  if (index(command, "\n") > 0 || index(command, NUL) > 0) {
    cut = index(command, NUL)
    if (cut > 0) command = substr(command, 1, cut - 1)
    command = command "\n"
    sub(/\n$/, "", command)
    gsub(/\n/, "\r\n", command)
  }
  print command
}

# --- the translators -----------------------------------------------------------

function translate_arp() {
  start("arp ")
  scan = 0
  copy_to_blank(20)
  append(" + ")
  scan = skip_blanks(scan)
  if (at(scan) == "P") {
    copy_char()
    store(" ")
    scan = skip_blanks(scan)
  }
  copy_to_blank(80)
  store(" ")
  scan = skip_blanks(scan)
  copy_field()
  store(" ")
  scan = skip_blanks(scan)
  if (scan >= 0) copy_field()
  emit()
}

function translate_iproute(port_route) {
  start("iproute ")
  scan = 0
  copy_to_blank(20)
  scan = skip_blanks(scan)
  if (at(scan) == "3" && at(scan + 1) == "2") {
    scan += 2
  } else {
    store("/")
    copy_to_blank(80)
  }
  store(" ")
  scan = skip_blanks(scan)
  if (port_route) scan = skip_blanks(find_blank(scan))
  append("+ ")
  copy_char()
  store(" ")
  scan = skip_blanks(find_blank(scan))
  if (scan >= 0) {
    copy_field()
    store(" ")
  }
  emit()
}

function translate_routes(    colon) {
  start("routes ")
  scan = skip_blanks(0)
  if (at(scan) == ">") scan = skip_blanks(scan + 1)
  copy_char()
  store(" ")
  colon = find(":", 0)
  if (colon < 0) {
    print "Route record missing : delimiter, aborting......" > "/dev/stderr"
    exit 4
  }
  scan = colon + 1
  copy_to_blank(80)
  append(" + ")
  scan = skip_blanks(scan)
  copy_to_blank(80)
  emit()
}

function translate_ipaddress(    brace, colon) {
  start("ipaddress ")
  brace = find("}", 0)
  colon = brace >= 0 ? find(":", brace) : -1
  scan = skip_blanks(colon >= 0 ? colon + 1 : -1)
  copy_field()
  emit()
}

# Reads the values line of a mode or parm line over the line, with NULs
# after it, as ravlin does.
function read_values(ordinal) {
  if (!next_piece()) {
    print ordinal " rcd failure" > "/dev/stderr"
    exit 2
  }
  load(NULS)
  values_read = 1
}

function translate_mode(    brace) {
  read_values("mode 1st")
  start("mode ")
  brace = find("}", 0)
  scan = skip_blanks(brace >= 0 ? brace + 1 : -1)
  copy_rest_of_line()
  emit()
}

function parm_values(    end) {
  while (scan >= 0) {
    scan = skip_blanks(scan)
    if (scan < 0) break
    start("mode  / ")
    append(parm_number++)
    store(" ")
    copy_field()
    end = at(scan)
    if (is_end(end)) scan = -1
    emit()
  }
}

function translate_parms(    brace) {
  read_values("parm 1st")
  brace = find("}", 0)
  scan = skip_blanks(brace >= 0 ? brace + 2 : -1)
  parm_values()
  read_values("parm 2nd")
  scan = 0
  parm_values()
}

# --- the line tests, in the order ravlin applies them ----------------------------

# Sets passed[1] to passed[8] from the tests `first` on.
function test_line(first) {
  column_20 = substr(L, 21, 7)
  column_22 = substr(L, 23, 7)
  passed[1] = first <= 1 && substr(column_20, 1, 5) == "AX.25"
  passed[2] = first <= 2 && column_20 == "Net/Rom"
  passed[3] = first <= 3 && column_22 == "Net/Rom"
  passed[4] = first <= 4 && substr(column_22, 1, 4) == "Port"
  if (text ~ /!|My IP address|mode|parm/) {
    passed[5] = first <= 5 && index(text, "!") > 0
    passed[6] = first <= 6 && index(text, "My IP address") > 0
    passed[7] = first <= 7 && index(text, "mode") > 0
    passed[8] = first <= 8 && index(text, "parm") > 0
  } else {
    passed[5] = passed[6] = passed[7] = passed[8] = 0
  }
}

function convert(    test) {
  test_line(1)
  values_read = 0
  for (test = 1; test <= 8; test++) {
    if (!passed[test]) continue
    if (test <= 2) translate_arp()
    else if (test <= 4) translate_iproute(test == 4)
    else if (test == 5) translate_routes()
    else if (test == 6) translate_ipaddress()
    else if (test == 7) translate_mode()
    else translate_parms()
    # A values line now stands in the buffer: the later tests are made on it.
    if (values_read) {
      test_line(test + 1)
      values_read = 0
    }
  }
}
