#pragma once

#include <string>
#include <vector>

#include "platform/window/control.h"

class QTabWidget;
class TTabSheet;

// Pages behind tabs. Switching pages only changes the view. Ctrl+Tab and Ctrl+PgDn show the
// next page, Ctrl+Shift+Tab and Ctrl+PgUp the previous one, wherever the focus is in the window.
class TPageControl : public TWinControl {
  public:
    explicit TPageControl(TWinControl* parent);

    const std::vector<TTabSheet*>& Pages() const { return pages_; }
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);

    bool TabStop() const override { return true; }
    void CollectTabChain(std::vector<QWidget*>& chain) const override;

  private:
    friend class TTabSheet;
    QTabWidget* tabs_;
    // In tab order: inserting, moving or removing a tab must change this list alike.
    std::vector<TTabSheet*> pages_;
};

class TTabSheet : public TWinControl {
  public:
    explicit TTabSheet(TPageControl* page_control);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The tip of the page's tab.
    void SetTabHint(const QString& hint);
    // A warning sign on the tab, or none.
    void SetWarningMark(bool shown);
    TPageControl* PageControl() const { return page_control_; }

  private:
    TPageControl* page_control_;
};
