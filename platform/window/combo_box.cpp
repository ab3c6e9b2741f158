#include "platform/window/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/window/dispatch.h"

namespace {
// Every way of opening the list (click, Alt+Down, F4) ends in showPopup.
class ComboBoxWidget : public QComboBox {
  public:
    explicit ComboBoxWidget(TComboBox* owner) : owner_(owner) {}

    void showPopup() override {
        Dispatch(owner_->OnDropDown, owner_);
        // Long device paths stay readable: the list may be wider than the box.
        view()->setMinimumWidth(view()->sizeHintForColumn(0) +
                                view()->verticalScrollBar()->sizeHint().width() + 8);
        QComboBox::showPopup();
    }

  private:
    TComboBox* owner_;
};
}  // namespace

TComboBox::TComboBox(TWinControl* parent) : combo_(new ComboBoxWidget(this)) {
    Attach(combo_, parent);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setMaxVisibleItems(10);
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
    const QString text = combo_->currentText();
    combo_->clear();
    for (const auto& item : items)
        combo_->addItem(QString::fromStdString(item));
    // Filling the list must not select an item or change the text.
    combo_->setCurrentIndex(-1);
    combo_->setEditText(text);
}

void TComboBox::SetAccessibleName(const QString& name) {
    TControl::SetAccessibleName(name);
    combo_->lineEdit()->setAccessibleName(name);
}

std::vector<std::string> TComboBox::Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < combo_->count(); ++i)
        items.push_back(combo_->itemText(i).toStdString());
    return items;
}

int TComboBox::ItemIndex() const {
    return combo_->currentIndex();
}

std::string TComboBox::Text() const {
    return combo_->currentText().toStdString();
}

void TComboBox::SetText(const std::string& text) {
    combo_->setEditText(QString::fromStdString(text));
}
