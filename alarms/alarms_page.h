#pragma once

#include <functional>
#include <vector>

#include "alarms/alarm_book.h"
#include "platform/window/page_control.h"

class QPushButton;
class QTreeWidget;

// The page "Alarms": the alarms not yet normal, newest first (when each began, its condition,
// value and limit, state, when acknowledged and when returned, how often it came), the
// Acknowledge buttons, and beneath them every transition of the session, newest first.
class AlarmsPage : public TWinControl {
  public:
    static constexpr const char* kSheetName = "Alarms";
    // The keys shown on the buttons; they work on every page (alarms/alarm_panel.cpp).
    static constexpr const char* kAcknowledgeKey = "F8";
    static constexpr const char* kAcknowledgeAllKey = "Shift+F8";

    // Fills the sheet. acknowledge is handed the alarm chosen (the one selected, or the one
    // the alarm line names), acknowledge_all is called for all.
    AlarmsPage(TTabSheet* sheet, std::function<void(int id)> acknowledge,
               std::function<void()> acknowledge_all);

    void Show(const AlarmBook& book);
    // Acknowledges the alarm chosen, as the button does.
    void AcknowledgeChosen();
    // The alarm Acknowledge takes: the one selected in the list, else the line's; 0 for none.
    int Chosen(const AlarmBook& book) const;

    bool TabStop() const override { return false; }
    void CollectTabChain(std::vector<QWidget*>& chain) const override;

  private:
    QTreeWidget* standing_;
    QTreeWidget* history_;
    QPushButton* acknowledge_;
    QPushButton* acknowledge_all_;
    std::function<void(int)> acknowledge_chosen_;
    const AlarmBook* book_ = nullptr;
};

// Puts the page "Alarms" on the pages' last tab.
TTabSheet* AddAlarmsSheet(TPageControl& pages);
