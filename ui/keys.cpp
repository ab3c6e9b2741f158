// Stop is F12 alone: the outer key of the function row, found by feel without looking, and no
// key a typed value or Qt's own controls use (Escape puts a typed value back). Start and
// Write, which set the generator going or send it a command, take a chord: no slip of the
// hand on its way to F12 and no stray key sends them.
#include "ui/keys.h"

#include <QShortcut>

#include "platform/window/dispatch.h"

#include "record/trend_page.h"
#include "ui/about_dialog.h"
#include "ui/main.h"

QKeySequence KeyOf(Act act) {
    switch (act) {
        case Act::connect: return QKeySequence(Qt::CTRL | Qt::Key_L);
        case Act::start: return QKeySequence(Qt::CTRL | Qt::Key_F9);
        case Act::stop: return QKeySequence(Qt::Key_F12);
        case Act::write: return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W);
        case Act::read: return QKeySequence(Qt::Key_F5);
        case Act::exit: return QKeySequence(Qt::CTRL | Qt::Key_Q);
        case Act::record: return QKeySequence(Qt::CTRL | Qt::Key_R);
        case Act::about: return QKeySequence(Qt::Key_F1);
    }
    return {};
}

QKeySequence PageKey(int page) {
    return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + page));
}

namespace {

// Each key's act runs through the event dispatch, as a click's does.
void Bind(TForm& form, const QKeySequence& key, TNotifyEvent act) {
    auto* shortcut = new QShortcut(key, form.ClientWidget());
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, shortcut,
                     [&form, act = std::move(act)] { Dispatch(act, &form); });
}

}  // namespace

void TMainForm::BindKeys() {
    // A button's key presses it: its click runs its handler.
    for (auto [act, button] : {std::pair{Act::connect, BO}, {Act::start, Button4},
                               {Act::stop, Button5}, {Act::write, Button3},
                               {Act::read, Button2}, {Act::exit, Button1}})
        Bind(*this, KeyOf(act), [button = button](TObject*) { button->Click(); });
    // The page's switch, with the page in front to show what it did.
    trend_->SetRecordKey(KeyOf(Act::record));
    Bind(*this, KeyOf(Act::record), [this](TObject*) {
        PageControl1->SetActivePage(Find<TTabSheet>(TrendPage::kSheetName));
        trend_->RecordClicked();
    });
    Bind(*this, KeyOf(Act::about), [this](TObject*) { ShowAbout(*this); });
    // A page added after these keys were bound has its key too: the page is looked up when
    // the key is pressed.
    for (std::size_t page = 0; page < 9; ++page)
        Bind(*this, PageKey(int(page)), [this, page](TObject*) {
            if (page < PageControl1->Pages().size())
                PageControl1->SetActivePage(PageControl1->Pages()[page]);
        });
}
