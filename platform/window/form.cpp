#include "platform/window/form.h"

#include <QCloseEvent>
#include <QWidget>

#include "platform/window/application.h"
#include "platform/window/dispatch.h"

class FormWidget : public QWidget {
  public:
    explicit FormWidget(TForm* form)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint),
          form_(form) {}

  protected:
    // The close box, the system menu's Close, Alt+F4 and Close() all arrive here; none is
    // refused.
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        form_->Closed();
    }

  private:
    TForm* form_;
};

TForm::TForm() {
    Attach(new FormWidget(this), nullptr);
}

TForm::~TForm() {
    // Controls go before the window that holds their widgets.
    DestroyComponents();
}

std::string TForm::Caption() const {
    return Widget()->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption) {
    Widget()->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetClientSize(int width, int height) {
    Widget()->setFixedSize(width, height);
}

void TForm::SetScreenPosition(int left, int top) {
    Widget()->move(left, top);
}

void TForm::Show() {
    Widget()->show();
    Widget()->activateWindow();
}

void TForm::Close() {
    Widget()->close();
}

void TForm::Closed() {
    if (Application && Application->MainForm() == this) Application->Terminate();
}

void TForm::DoCreate() {
    std::vector<QWidget*> chain;
    CollectTabChain(chain);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // When the window is first activated the focus goes to the first control of the order.
    if (!chain.empty()) chain.front()->setFocus(Qt::ActiveWindowFocusReason);
    Dispatch(OnCreate, this);
}
