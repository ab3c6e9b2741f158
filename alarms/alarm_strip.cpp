/*
 * Draws the two lines beneath the layout, one from the alarm book and one from the recorder. Both
 * go through SetElided, which shortens what the label shows and keeps the full text as its tip;
 * the text getters read it back from there. The widths are fixed in the constructor, which has to
 * come first since the shortening depends on them.
 */
#include "alarms/alarm_strip.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>

#include "alarms/alarm_texts.h"
#include "platform/window/translated.h"
#include "record/recorder.h"

namespace {

struct LineLook {
    const char* background;
    const char* text;
};

// Red for what needs the operator now, yellow for an alarm over but not seen, amber for one
// seen that still stands; grey for none.
LineLook LookOf(const Alarm* alarm) {
    if (!alarm) return {"#e4e4e4", "#707070"};
    switch (alarm->state) {
        case AlarmState::active:
            return {"#c00000", "#ffffff"};
        case AlarmState::returned:
            return {"#ffef5a", "#000000"};
        case AlarmState::acknowledged:
            return {"#ffb000", "#000000"};
        // Headline leaves normal alarms out, so this only completes the switch and ends in the
        // grey below.
        case AlarmState::normal:
            break;
    }
    return {"#e4e4e4", "#707070"};
}

QLabel* Line(QWidget* parent, const char* name, const QString& caption, int pixels, bool bold) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(caption);
    label->setFont(sized_font(label->font(), pixels, bold));
    label->setContentsMargins(6, 0, 6, 0);
    label->setAutoFillBackground(true);
    return label;
}

void SetElided(QLabel* label, const QString& text) {
    // The 12 are the left and right margins of 6 that Line sets; change them together. A label 792
    // wide leaves 780 for the text.
    const int room = label->width() - 12;
    // Cut in the middle, so that the time at the start and the count of others at the end stay
    // readable.
    label->setText(QFontMetrics(label->font()).elidedText(text, Qt::ElideMiddle, room));
    label->setToolTip(text);
}

}  // namespace

AlarmStrip::AlarmStrip(TWinControl* form, int layout_height, int width) {
    auto* strip = new QWidget;
    Attach(strip, form);
    // The lines fill the 52 of kHeight: 2 free, 28 for the alarm, 2 free, 18 for the record, 2
    // free.
    SetBounds(0, layout_height, width, kHeight);
    strip->setAccessibleName(Alarms::tr("Alarms and record"));
    alarm_ = Line(strip, "alarmLine", Alarms::tr("Alarm line"), 16, true);
    alarm_->setAccessibleDescription(
        Alarms::tr("The newest alarm that needs the operator, its time and state, and how many "
                   "others stand; the page Alarms lists them"));
    alarm_->setGeometry(4, 2, width - 8, 28);
    record_ = Line(strip, "recordLine", Alarms::tr("Record"), 12, false);
    record_->setAccessibleDescription(
        Alarms::tr("The file recorded to and for how long, or why the record stopped"));
    record_->setGeometry(4, 32, width - 8, 18);
}

void AlarmStrip::ShowAlarms(const AlarmBook& book) {
    const Alarm* headline = book.Headline();
    const LineLook look = LookOf(headline);
    alarm_->setStyleSheet(
        QString("QLabel { background: %1; color: %2; }").arg(look.background, look.text));
    SetElided(alarm_, headline ? alarm_line_text(book) : Alarms::tr("No alarm"));
}

void AlarmStrip::ShowRecord(const Recorder& record, const Stamp& now) {
    const QString file = QFileInfo(QString::fromStdString(record.path())).fileName();
    // Recording is asked first, so a problem is shown only while nothing is being recorded.
    if (record.recording()) {
        record_->setStyleSheet("QLabel { color: #000000; }");
        // Both arguments go in by one call, so a file name that itself holds %2 is left as it is.
        // The time is a difference of mono stamps, so now must come from the clock that stamped
        // the start.
        SetElided(
            record_,
            Alarms::tr("\u25cf Recording %1  %2")
                .arg(file, QString::fromStdString(duration_text(now.mono - record.since().mono))));
    } else if (!record.problem().empty()) {
        record_->setStyleSheet("QLabel { color: #c00000; }");
        SetElided(record_,
                  Alarms::tr("Record stopped: %1").arg(Translated("Alarms", record.problem())));
    } else {
        record_->setStyleSheet("QLabel { color: #707070; }");
        SetElided(record_, Alarms::tr("Not recording"));
    }
}

QString AlarmStrip::AlarmText() const {
    return alarm_->toolTip();
}

QString AlarmStrip::RecordText() const {
    return record_->toolTip();
}
