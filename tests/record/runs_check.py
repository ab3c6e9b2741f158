"""A reader's look at a recording's runs: pandas reads the runs file as it stands, one row
per run, each run's start told once by a run_begun event and judged once by a verdict event.

Usage: runs_check.py RUNS_FILE EVENTS_FILE; prints "N runs, one row each", or fails.
"""
import sys

import pandas

runs = pandas.read_csv(sys.argv[1])
events = pandas.read_csv(sys.argv[2])
begun = events[events.event == "run_begun"].subject
judged = events[events.event == "verdict"]

problems = []
if runs.start_utc.duplicated().any():
    problems.append("a run in more than one row: %s" % list(runs.start_utc[runs.start_utc.duplicated()]))
if not runs.start_utc.isin(begun).all():
    problems.append("rows without their run_begun event")
if sorted(judged.subject) != sorted(runs.start_utc):
    problems.append("verdict events and rows differ")
words = {"pass", "suspect", "reject", "incomplete"}
if not runs.verdict.isin(words).all():
    problems.append("verdicts not in %s: %s" % (sorted(words), list(runs.verdict)))
# The rows hold finished runs only: none is left for a reader to filter out.
if (runs.ended == "running").any():
    problems.append("a row of a run under way")
if problems:
    sys.exit("\n".join(problems))
print("%d runs, one row each" % len(runs))
