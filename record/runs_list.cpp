/*
 * Shows the runs as a table, newest on top, with a tip on each row holding the full figures and
 * the verdict's reasons. Add formats a summary into cells and also stores the run's start and
 * whether it was whole as item data on the start column. That data, not the displayed text, is
 * what CurrentStart and the enabling of the "Take as reference" action read back. VerdictCell both
 * colours its cell and returns the lines that Add appends to the tip.
 */
#include "record/runs_list.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>

#include "platform/window/qt_color.h"
#include "platform/window/translated.h"
#include "record/trend_texts.h"
#include "record/verdict.h"

namespace {

using namespace std::chrono;

// Where a row keeps its run's start and whether the run went from on to off.
constexpr int kStart = Qt::UserRole, kWhole = Qt::UserRole + 1;

// One entry for each column, indexed by the same constants as the cells, so the table's order must
// follow theirs. The texts are only marked for translation here and pass through Tr when they are
// used.
struct ColumnLook {
    const char* heading;
    // The widest text the column shows.
    const char* widest;
    // Null where the heading gets no tip of its own.
    const char* tip;
};

// clang-format off
constexpr ColumnLook kColumns[RunsList::column_count] = {
    {QT_TRANSLATE_NOOP("Trend", "Start"),   "23:59:59",   nullptr},
    {QT_TRANSLATE_NOOP("Trend", "Length"),  "59:59",      nullptr},
    {QT_TRANSLATE_NOOP("Trend", "Verdict"), "incomplete",
     QT_TRANSLATE_NOOP("Trend", "Against the process windows of the set in force; the row's tip "
                                "has the limits it broke")},
    {QT_TRANSLATE_NOOP("Trend", "Current"), "999",
     QT_TRANSLATE_NOOP("Trend", "Means over the run; the row's tip has the extremes")},
    {QT_TRANSLATE_NOOP("Trend", "Phase"),   "999",        nullptr},
    {QT_TRANSLATE_NOOP("Trend", "Voltage"), "999",        nullptr},
};
// clang-format on

QString ClockTime(const Stamp& at) {
    return QString::fromStdString(clock_text(at.wall, true));
}

// Fractions of a second are cut off, not rounded. Hours appear only when there are some: 125 s
// gives "2:05" and 3725 s gives "1:02:05".
QString DurationText(nanoseconds d) {
    const auto s = duration_cast<seconds>(d).count();
    if (s >= 3600)
        return QString::asprintf("%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                                 static_cast<long long>(s / 60 % 60),
                                 static_cast<long long>(s % 60));
    return QString::asprintf("%lld:%02lld", static_cast<long long>(s / 60),
                             static_cast<long long>(s % 60));
}

// A text marked where it is written (QT_TRANSLATE_NOOP), in the window's language.
QString Tr(const char* text) {
    return QCoreApplication::translate("Trend", text);
}

// The channel's name is translated in the "Panel" context, unlike the list's own texts, which use
// "Trend". A channel without readings says so instead of showing extremes that were never
// measured.
QString Figures(const char* name, const Extremes& e) {
    const QString shown = QCoreApplication::translate("Panel", name);
    if (e.count() == 0) return QCoreApplication::translate("Trend", "%1: none read").arg(shown);
    return QString("%1: %2 / %3 / %4")
        .arg(shown)
        .arg(e.min())
        .arg(DecimalText(e.mean(), 1))
        .arg(e.max());
}

// Rounded to a whole number, so 12.6 shows as "13"; the cell stays empty when nothing was read, as
// a 0 would look like a measurement.
QString Mean(const Extremes& e) {
    return e.count() ? QString::number(e.mean(), 'f', 0) : QString();
}

QString OptionalNumber(const std::optional<std::int32_t>& v) {
    return v ? QString::number(*v) : QCoreApplication::translate("Trend", "unknown");
}

// The verdict in its colour; the lines it adds to the row's tip: the limits broken and the
// status replies missing.
QString VerdictCell(QTreeWidgetItem& item, const RunSummary& r) {
    // A run that was not judged keeps an empty cell and adds nothing to the tip.
    if (!r.verdict) return {};
    const TColor colour = verdict_colour(r.verdict->word);
    item.setText(RunsList::verdict, Tr(verdict_word(r.verdict->word)));
    item.setForeground(RunsList::verdict, ToQColor(colour));
    // Begins with a line break because Add puts these lines straight after a tip that doesn't end
    // in one.
    QString lines =
        "\n" +
        QCoreApplication::translate("Trend", "Verdict: %1").arg(Tr(verdict_word(r.verdict->word)));
    for (const std::string& broken : r.verdict->broken)
        lines += "\n  " + QString::fromStdString(broken);
    // The total is the missing replies plus the readings of current that arrived: 3 missing and 97
    // read give "3 of 100".
    if (r.missing > 0)
        lines += "\n" + QCoreApplication::translate("Trend", "%1 of %2 status replies missing")
                            .arg(r.missing)
                            .arg(r.missing + r.current.count());
    return lines;
}

}  // namespace

RunsList::RunsList(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    // Lets the view take one row's height for all of them instead of measuring each, so no row may
    // become taller than the others.
    setUniformRowHeights(true);
    QStringList headings;
    for (const ColumnLook& c : kColumns)
        headings << Tr(c.heading);
    setHeaderLabels(headings);
    header()->setStretchLastSection(true);
    take_reference_ =
        new QAction(QCoreApplication::translate("Trend", "Take as reference\u2026"), this);
    take_reference_->setObjectName("takeReference");
    // Nothing is selected at first; the handler below enables the action when a whole run becomes
    // the current row.
    take_reference_->setEnabled(false);
    addAction(take_reference_);
    // With this policy Qt builds the context menu from the widget's own actions, so adding the
    // action is all it takes to offer it.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The item is null when no row is current, for instance once the list is empty, and the action
    // is then disabled.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        take_reference_->setEnabled(item && item->data(start, kWhole).toBool());
    });
}

std::optional<std::chrono::steady_clock::time_point> RunsList::CurrentStart() const {
    const QTreeWidgetItem* item = currentItem();
    if (!item) return std::nullopt;
    // Reads the tick count that Add stored as nanoseconds, so the way it is stored and the way it
    // is read must change together.
    return steady_clock::time_point(nanoseconds(item->data(start, kStart).toLongLong()));
}

void RunsList::Add(const RunSummary& r, int kept) {
    // Sized here, once the list has the font the page gives it.
    if (topLevelItemCount() == 0) {
        // Each column gets the wider of its widest expected text and its heading, plus a margin.
        // This is done only while the list is empty, so later rows don't reset widths the user has
        // changed.
        const QFontMetrics text(font()), heading(header()->font());
        for (int c = 0; c < column_count; ++c) {
            if (kColumns[c].tip) headerItem()->setToolTip(c, Tr(kColumns[c].tip));
            // The room Fusion leaves about a cell's and a heading's text.
            setColumnWidth(c, std::max(text.horizontalAdvance(Tr(kColumns[c].widest)),
                                       heading.horizontalAdvance(Tr(kColumns[c].heading))) +
                                  10);
        }
    }
    QStringList cells(column_count);
    cells[start] = ClockTime(r.start);
    cells[length] = DurationText(r.duration);
    cells[current] = Mean(r.current);
    cells[phase] = Mean(r.phase);
    cells[voltage] = Mean(r.ov);
    auto* item = new QTreeWidgetItem(cells);
    item->setData(start, kStart, qlonglong(r.start.mono.time_since_epoch().count()));
    // Cut short, a run's curves are no whole run to compare others with.
    item->setData(start, kWhole, !run_cut(r));
    // The first line fills its places with a single arg call, so a percent sign and digit within
    // the ended text would not be taken for another place.
    const QString tip =
        QStringList{
            QCoreApplication::translate("Trend", "Run from %1 for %2, ended: %3")
                .arg(ClockTime(r.start), DurationText(r.duration), QString::fromStdString(r.ended)),
            QCoreApplication::translate("Trend", "min / mean / max"),
            Figures(channel(Channel::current).name, r.current),
            Figures(channel(Channel::phase).name, r.phase),
            Figures(channel(Channel::ov).name, r.ov),
            Figures(channel(Channel::poti).name, r.poti),
            QCoreApplication::translate("Trend", "Frequency %1 Hz, power %2 %")
                .arg(OptionalNumber(r.frequency), OptionalNumber(r.power))}
            .join('\n');
    // Has to run before the tips are set, as it returns the verdict's lines that complete them;
    // the same tip then goes on every column, so it shows wherever the pointer rests in the row.
    const QString judged = VerdictCell(*item, r);
    for (int c = 0; c < column_count; ++c)
        item->setToolTip(c, tip + judged);
    insertTopLevelItem(0, item);
    // The oldest runs are at the bottom and go first: with kept 50, the 51st run removes the
    // first. Taking an item out hands its ownership back to the caller, hence the delete.
    while (topLevelItemCount() > kept)
        delete takeTopLevelItem(topLevelItemCount() - 1);
}
