/*
 * Lays out the standing alarms, the acknowledge buttons and the session's history, and fills them
 * from the book. Show rebuilds both lists and keeps the book's address, which AcknowledgeChosen
 * needs later to settle on an alarm. The page changes no alarm itself: it calls the two functions
 * given to it, and the result appears with the next Show. Rows carry the alarm's id, never a
 * pointer, as alarms may move in memory when the book grows.
 */
#include "alarms/alarms_page.h"

#include <algorithm>

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "alarms/alarm_texts.h"
#include "platform/window/key_hint.h"

namespace {

QTreeWidget* List(QWidget* parent, const char* name, const QString& caption,
                  const QStringList& headers) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(caption);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(headers);
    // Columns take the width of their contents, and the last is not stretched, so a long message
    // can reach beyond the visible list.
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(false);
    return list;
}

// The list is narrower than its columns: a row's tip holds the whole row, a line for each
// column that has something, wherever the pointer rests on it.
void TipWholeRow(const QTreeWidget& list, QTreeWidgetItem& item) {
    QStringList lines;
    for (int c = 0; c < list.columnCount(); ++c)
        if (!item.text(c).isEmpty())
            lines << Alarms::tr("%1: %2").arg(list.headerItem()->text(c), item.text(c));
    const QString tip = lines.join('\n');
    // Tips belong to single columns in Qt, so the same text is set on each of them.
    for (int c = 0; c < list.columnCount(); ++c)
        item.setToolTip(c, tip);
}

QString When(const std::optional<Stamp>& at) {
    // No moment gives an empty cell, which TipWholeRow then leaves out of the tip.
    return at ? QString::fromStdString(clock_text(at->wall)) : QString();
}

}  // namespace

AlarmsPage::AlarmsPage(TTabSheet* sheet, std::function<void(int)> acknowledge,
                       std::function<void()> acknowledge_all) {
    auto* root = new QWidget;
    Attach(root, sheet);
    auto* fill = new QVBoxLayout(sheet->ClientWidget());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(root);

    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);
    const QString standing = Alarms::tr("Alarms not yet normal, newest first");
    auto* standing_caption = new QLabel(standing, root);
    column->addWidget(standing_caption);
    standing_ = List(root, "standingAlarms", Alarms::tr("Standing alarms"),
                     {Alarms::tr("Began"), Alarms::tr("Condition"), Alarms::tr("Value"),
                      Alarms::tr("Limit"), Alarms::tr("State"), Alarms::tr("Acknowledged"),
                      Alarms::tr("Returned"), Alarms::tr("Times"), Alarms::tr("Message")});
    standing_->setAccessibleDescription(standing);
    standing_caption->setBuddy(standing_);
    // The stretch of 3 here and 2 for the history shares spare height three to two.
    column->addWidget(standing_, 3);

    auto* buttons = new QHBoxLayout;
    const QKeySequence key(kAcknowledgeKey), all_key(kAcknowledgeAllKey);
    acknowledge_ = new QPushButton(WithKey(Alarms::tr("Acknowledge"), key), root);
    acknowledge_->setObjectName("acknowledge");
    acknowledge_->setToolTip(WithKey(
        Alarms::tr("Acknowledge the alarm selected in the list, else the one the alarm line "
                   "names; nothing is sent to the generator"),
        key));
    acknowledge_all_ = new QPushButton(WithKey(Alarms::tr("Acknowledge all"), all_key), root);
    acknowledge_all_->setObjectName("acknowledgeAll");
    acknowledge_all_->setToolTip(
        WithKey(Alarms::tr("Acknowledge every alarm that stands; nothing is sent to the generator"),
                all_key));
    buttons->addWidget(acknowledge_);
    buttons->addWidget(acknowledge_all_);
    column->addLayout(buttons);

    const QString history = Alarms::tr("History of the session, newest first");
    auto* history_caption = new QLabel(history, root);
    column->addWidget(history_caption);
    history_ = List(root, "alarmHistory", Alarms::tr("Alarm history"),
                    {Alarms::tr("Time"), Alarms::tr("Condition"), Alarms::tr("Before"),
                     Alarms::tr("After"), Alarms::tr("Message")});
    history_->setAccessibleDescription(history);
    history_caption->setBuddy(history_);
    column->addWidget(history_, 2);

    // Kept, because the id is known only at the moment of the click. The other function needs no
    // id and is connected directly.
    acknowledge_chosen_ = std::move(acknowledge);
    QObject::connect(acknowledge_, &QPushButton::clicked, root, [this] { AcknowledgeChosen(); });
    QObject::connect(acknowledge_all_, &QPushButton::clicked, root, acknowledge_all);
}

void AlarmsPage::AcknowledgeChosen() {
    // There is no book until the first Show.
    if (!book_) return;
    // Chosen gives 0 when no alarm stands, which is never an alarm's id.
    if (const int id = Chosen(*book_)) acknowledge_chosen_(id);
}

int AlarmsPage::Chosen(const AlarmBook& book) const {
    // Qt can have a current row that is not selected, so both are asked; otherwise a row the
    // operator did not pick would win over the headline.
    if (const QTreeWidgetItem* item = standing_->currentItem(); item && item->isSelected())
        if (const Alarm* alarm = book.Find(item->data(0, Qt::UserRole).toInt()))
            if (alarm->state != AlarmState::normal) return alarm->id;
    const Alarm* headline = book.Headline();
    return headline ? headline->id : 0;
}

void AlarmsPage::Show(const AlarmBook& book) {
    // Only the address is kept, so the book must stay in place for as long as the page can be
    // used.
    book_ = &book;
    const QTreeWidgetItem* current = standing_->currentItem();
    // Read before clear deletes the rows. 0 matches no alarm, so with nothing selected before,
    // nothing is selected after.
    const int selected =
        current && current->isSelected() ? current->data(0, Qt::UserRole).toInt() : 0;
    standing_->clear();
    for (const Alarm* alarm : book.Standing()) {
        auto* item = new QTreeWidgetItem(standing_);
        item->setData(0, Qt::UserRole, alarm->id);
        item->setText(0, QString::fromStdString(clock_text(alarm->began.wall)));
        item->setText(1, AlarmText(condition_caption(alarm->condition)));
        item->setText(2, AlarmText(alarm->value));
        item->setText(3, AlarmText(alarm->limit));
        item->setText(4, AlarmText(state_caption(alarm->state)));
        item->setText(5, When(alarm->acknowledged_at));
        item->setText(6, When(alarm->returned_at));
        item->setText(7, QString::number(alarm->count));
        item->setText(8, AlarmText(alarm->message));
        TipWholeRow(*standing_, *item);
        // Only the state cell turns red, in the tone the alarm line uses for an active alarm.
        if (alarm->unacknowledged()) item->setForeground(4, QBrush(QColor(0xc0, 0, 0)));
        // Puts the operator's choice back after the rebuild. If that alarm has gone normal its row
        // is missing, and Chosen falls back to the headline.
        if (alarm->id == selected) standing_->setCurrentItem(item);
    }
    history_->clear();
    const std::vector<AlarmTransition>& history = book.History();
    // The book keeps its transitions oldest first, so they are walked backwards to put the newest
    // on top.
    for (auto t = history.rbegin(); t != history.rend(); ++t) {
        auto* item = new QTreeWidgetItem(history_);
        item->setText(0, QString::fromStdString(clock_text(t->at.wall)));
        item->setText(1, AlarmText(condition_caption(t->condition)));
        item->setText(2, AlarmText(state_word(t->before)));
        item->setText(3, AlarmText(state_word(t->after)));
        item->setText(4, AlarmText(t->message));
        TipWholeRow(*history_, *item);
    }
    // Has to follow the filling of the list, since Chosen reads the selection just restored. With
    // no alarm standing it looks up 0 and gets nullptr, which disables the button.
    const Alarm* chosen = book.Find(Chosen(book));
    acknowledge_->setEnabled(chosen && chosen->unacknowledged());
    // Asks for unacknowledged alarms, not just standing ones: with acknowledged alarms alone there
    // is nothing left for the button to do.
    acknowledge_all_->setEnabled(std::ranges::any_of(book.Standing(), &Alarm::unacknowledged));
}

void AlarmsPage::CollectTabChain(std::vector<QWidget*>& chain) const {
    // From top to bottom as laid out, so that the tab key follows the page. The casts give the
    // braces one common pointer type, without which the loop does not compile.
    for (QWidget* w : {static_cast<QWidget*>(standing_), static_cast<QWidget*>(acknowledge_),
                       static_cast<QWidget*>(acknowledge_all_), static_cast<QWidget*>(history_)})
        chain.push_back(w);
}

TTabSheet* AddAlarmsSheet(TPageControl& pages) {
    // The name is a fixed constant while the caption is translated, so code that looks for the
    // sheet should go by the name.
    auto* sheet = pages.Owner()->Make<TTabSheet>(AlarmsPage::kSheetName, &pages);
    sheet->SetCaption(Alarms::tr("Alarms").toStdString());
    return sheet;
}
