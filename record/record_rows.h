#pragma once
// The lines of the three files of a record: the samples, the events beside them
// (NAME.events.csv) and the runs (NAME.runs.csv). Every time is given twice: as a UTC date and
// as the seconds since the recording began.

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "record/process.h"

std::string sample_header();
std::string sample_row(const Sample& sample, const Stamp& began);

std::string event_header();
std::string event_row(const ProcessEvent& event, const Stamp& began);

std::string run_header();
std::string run_row(const RunSummary& run, const Stamp& began);

// The file beside a record for its events or runs: run1.csv -> run1.events.csv; a name
// without .csv keeps it whole: run1 -> run1.events.csv.
std::string companion_path(std::string_view record_path, std::string_view kind);
// The record's three files: the samples, the events, the runs.
std::array<std::string, 3> record_paths(const std::string& record_path);

// The name offered for a new record, after the local date and time:
// quorvane-2026-05-04-094107.csv.
std::string suggested_record_name(std::chrono::system_clock::time_point now);
