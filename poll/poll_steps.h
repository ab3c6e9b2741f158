#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "link/frames.h"

// What a step does with the bytes of its read.
enum class Judge : std::uint8_t {
    none,     // no read, or a read that only drains the input queue
    value,    // a parameter's value reply, stored when accepted
    version,  // the version reply
    poti,     // the poti reply, to the poti display
    status,   // the status reply, to the status display
};

// One step of the poll cycle. Its actions run in this order: the write step, the read,
// judging it, the read-back, the query.
struct PollStep {
    bool write_step;
    bool read;
    Judge judge;
    char letter;  // the parameter a value reply is for
    bool read_back;
    Query query;  // none where its bytes are empty
};

// Steps 0 to 13 are the read pass: each query is answered by the next step's read (the
// ultrasonic power one step later, since step 1 does not read), and step 10 fills the sliders.
// Steps 14 to 19 are the status loop: pending set frames, then poti and status. Every read
// that only drains the input queue comes before its step's query: a drain right after the
// query could take the answer itself whenever the panel is held off the CPU for as long as
// the generator takes to reply.
// clang-format off
inline constexpr std::array<PollStep, 20> poll_steps{{
    //        write  read   judge           letter  read-back  query
    /*  0 */ {false, true , Judge::none   , 0  , false, {'u', query_u}},
    /*  1 */ {false, false, Judge::none   , 0  , false, {}},
    /*  2 */ {false, true , Judge::value  , 'u', false, {'S', query_version}},
    /*  3 */ {false, true , Judge::version, 0  , false, {'f', query_f}},
    /*  4 */ {false, true , Judge::value  , 'f', false, {'s', query_s}},
    /*  5 */ {false, true , Judge::value  , 's', false, {'w', query_w}},
    /*  6 */ {false, true , Judge::value  , 'w', false, {'m', query_m}},
    /*  7 */ {false, true , Judge::value  , 'm', false, {'p', query_p}},
    /*  8 */ {false, true , Judge::value  , 'p', false, {'d', query_d}},
    /*  9 */ {false, true , Judge::value  , 'd', false, {'r', query_r}},
    /* 10 */ {false, true , Judge::value  , 'r', true , {}},
    /* 11 */ {false, true , Judge::none   , 0  , false, {}},
    /* 12 */ {false, true , Judge::none   , 0  , false, {}},
    /* 13 */ {false, true , Judge::none   , 0  , false, {}},
    /* 14 */ {true , true , Judge::none   , 0  , false, {}},
    /* 15 */ {false, true , Judge::none   , 0  , false, {'t', query_t}},
    /* 16 */ {false, false, Judge::none   , 0  , false, {}},
    /* 17 */ {false, true , Judge::poti   , 0  , false, {}},
    /* 18 */ {false, true , Judge::none   , 0  , false, {'?', query_status}},
    /* 19 */ {false, true , Judge::status , 0  , false, {}},
}};
// clang-format on

// The step after this one: the read pass runs on into the status loop, which repeats for ever.
constexpr std::int8_t next_poll_step(std::int8_t step) {
    return step >= 19 ? 14 : static_cast<std::int8_t>(step + 1);
}

// The step of the read-back.
inline constexpr std::int8_t read_back_step = [] {
    for (std::size_t i = 0; i < poll_steps.size(); ++i)
        if (poll_steps[i].read_back) return static_cast<std::int8_t>(i);
    return std::int8_t{-1};
}();
// The reply buffer, zeroed at the start of every tick.
inline constexpr std::size_t reply_buffer_size = 100;
