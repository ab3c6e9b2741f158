#include "platform/window/page_control.h"

#include <algorithm>

#include <QIcon>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

// The usual keys for the next and the previous page work wherever the focus is in the window,
// and reach no control that has the focus: a slider never takes Ctrl+PgDn as Page Down.
TPageControl::TPageControl(TWinControl* parent) : tabs_(new QTabWidget) {
    Attach(tabs_, parent);
    // Every tab in sight: a tab behind scroll arrows is a page the operator does not know of.
    // Narrower padding than the style's lets five captions stand whole in the layout's width.
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideRight);
    tabs_->tabBar()->setStyleSheet("QTabBar::tab { padding: 4px 9px; }");
    const auto turn = [this](const QKeySequence& keys, int by) {
        auto* shortcut = new QShortcut(keys, tabs_);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, tabs_, [this, by] {
            const int count = tabs_->count();
            if (count > 0) tabs_->setCurrentIndex((tabs_->currentIndex() + by + count) % count);
        });
    };
    turn(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    turn(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    turn(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    turn(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    turn(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

TTabSheet* TPageControl::ActivePage() const {
    const int index = tabs_->currentIndex();
    // Qt gives -1 when there are no tabs.
    return index < 0 ? nullptr : pages_[std::size_t(index)];
}

void TPageControl::SetActivePage(TTabSheet* page) {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    // A page of another control, or null, leaves the current tab as it is.
    if (it != pages_.end()) tabs_->setCurrentIndex(int(it - pages_.begin()));
}

// The tabs themselves, then the controls of every page; Qt skips those of hidden pages.
void TPageControl::CollectTabChain(std::vector<QWidget*>& chain) const {
    for (const TTabSheet* page : pages_)
        page->CollectTabChain(chain);
}

TTabSheet::TTabSheet(TPageControl* page_control) : page_control_(page_control) {
    auto* page = new QWidget;
    Attach(page, page_control);
    page_control->tabs_->addTab(page, QString());
    page_control->pages_.push_back(this);
}

std::string TTabSheet::Caption() const {
    const QTabWidget* tabs = page_control_->tabs_;
    return tabs->tabText(tabs->indexOf(Widget())).toStdString();
}

void TTabSheet::SetCaption(const std::string& caption) {
    QTabWidget* tabs = page_control_->tabs_;
    tabs->setTabText(tabs->indexOf(Widget()), QString::fromStdString(caption));
}

void TTabSheet::SetTabHint(const QString& hint) {
    QTabWidget* tabs = page_control_->tabs_;
    tabs->setTabToolTip(tabs->indexOf(Widget()), hint);
}

void TTabSheet::SetWarningMark(bool shown) {
    QTabWidget* tabs = page_control_->tabs_;
    // A null icon clears the mark.
    tabs->setTabIcon(tabs->indexOf(Widget()),
                     shown ? tabs->style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
}
