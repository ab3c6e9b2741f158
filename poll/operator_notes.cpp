#include "poll/operator_notes.h"

#include "poll/edit_text.h"

namespace {

Message caption(char letter) {
    return Message(parameter(letter).caption).In("Panel");
}

// "Power 100 %, Frequency 35000 Hz and Sweeping 3": each pair of the list its own message, so
// that a language orders and joins them in its own way.
Message listed(const std::vector<DroppedChange>& changes, std::size_t from) {
    const DroppedChange& change = changes[from];
    //: A parameter and the value that was not sent, e.g. "Power 100 %"
    const Message item(QT_TRANSLATE_NOOP("Panel", "%1 %2"),
                       {caption(change.letter), spoken_value(change.letter, change.value)});
    if (from + 1 == changes.size()) return item;
    const Message rest = listed(changes, from + 1);
    //: The last but one parameter with its value, and the last
    if (from + 2 == changes.size())
        return Message(QT_TRANSLATE_NOOP("Panel", "%1 and %2"), {item, rest});
    //: A parameter with its value, and the rest of the list
    return Message(QT_TRANSLATE_NOOP("Panel", "%1, %2"), {item, rest});
}

}  // namespace

Message dropped_changes_text(const std::string& port, const std::vector<DroppedChange>& changes) {
    if (changes.size() == 1)
        return Message(QT_TRANSLATE_NOOP("Panel",
                                         "%1 was not sent: the line to %2 was lost. Set it "
                                         "again once the line is back."),
                       {listed(changes, 0), port});
    return Message(QT_TRANSLATE_NOOP("Panel",
                                     "%1 were not sent: the line to %2 was lost. Set them "
                                     "again once the line is back."),
                   {listed(changes, 0), port});
}

Message refused_move_text(const GeneratorModel& model, char letter) {
    Message why;
    if (model.line_is_lost())
        why = QT_TRANSLATE_NOOP("Panel", "the line is lost");
    else if (model.answered(letter) && model.outside(letter))
        why = Message(
            QT_TRANSLATE_NOOP("Panel", "the generator's %1 lies outside the slider's range"),
            {spoken_value(letter, model.value(letter))});
    else if (!model.answered(letter))
        why =
            QT_TRANSLATE_NOOP("Panel", "the generator has not answered since the line was opened");
    else
        why = QT_TRANSLATE_NOOP("Panel", "the slider was moved into a new range");
    return Message(QT_TRANSLATE_NOOP("Panel",
                                     "%1 not moved: the slider does not stand at the "
                                     "generator's value (%2). Drag the thumb or type the "
                                     "value into the box."),
                   {caption(letter), why});
}
