#include "platform/window/page_control.h"

#include <algorithm>

#include <QIcon>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

TPageControl::TPageControl(TWinControl* parent) : tabs_(new QTabWidget) {
    Attach(tabs_, parent);
    // Every tab in sight: a tab behind scroll arrows is a page the operator does not know of.
    // Narrower padding than the style's lets five captions stand whole in the layout's width.
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideRight);
    tabs_->tabBar()->setStyleSheet("QTabBar::tab { padding: 4px 9px; }");
}

TTabSheet* TPageControl::ActivePage() const {
    const int index = tabs_->currentIndex();
    return index < 0 ? nullptr : pages_[std::size_t(index)];
}

void TPageControl::SetActivePage(TTabSheet* page) {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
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
    tabs->setTabIcon(tabs->indexOf(Widget()),
                     shown ? tabs->style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
}
