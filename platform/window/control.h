#pragma once

#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/core/component.h"

class TWinControl;

// A control on a form: a Qt widget at a place, with a visibility and a place in the tab order.
class TControl : public TComponent {
  public:
    ~TControl() override;

    void SetBounds(int left, int top, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    TWinControl* Parent() const { return parent_; }

    // Position among the siblings when Tab moves the focus; -1 for none.
    int TabOrder() const { return tab_order_; }
    void SetTabOrder(int order) { tab_order_ = order; }
    // Whether Tab stops on the control itself.
    virtual bool TabStop() const { return false; }

    // The tip shown while the pointer rests on the control; a screen reader reads it too.
    void SetHint(const QString& hint);
    // What a screen reader calls the control, and what it says of it.
    virtual void SetAccessibleName(const QString& name);
    void SetAccessibleDescription(const QString& description);

    // The widget behind the control, for the window layer and for tests that drive it.
    QWidget* Widget() const { return widget_; }

  protected:
    // Takes the widget, puts it under the parent's client area and registers with the parent.
    void Attach(QWidget* widget, TWinControl* parent);

  private:
    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
    int tab_order_ = -1;
    bool visible_ = true;
};

// A control that holds other controls.
class TWinControl : public TControl {
  public:
    // Where children's widgets live; their coordinates are relative to it.
    virtual QWidget* ClientWidget() const { return Widget(); }
    const std::vector<TControl*>& Controls() const { return controls_; }

    // The focusable widgets below this control, in tab order.
    virtual void CollectTabChain(std::vector<QWidget*>& chain) const;

  private:
    friend class TControl;
    std::vector<TControl*> controls_;
};
