#include "platform/window/form.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/window/accessible.h"
#include "platform/window/application.h"
#include "platform/window/desktop.h"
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
    ProvideAccessible<FormWidget, RoleAccessible<QAccessible::Window>>();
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

// Each axis is fitted alone. In an area 1920 wide starting at 0, a window 800 wide wanted at 1500
// moves to 1120; one 2000 wide gives -80, which max raises to 0.
QPoint PlaceOnScreen(QPoint wanted, QSize outer, QRect available) {
    const auto fit = [](int at, int size, int first, int room) {
        return std::max(first, std::min(at, first + room - size));
    };
    return {fit(wanted.x(), outer.width(), available.left(), available.width()),
            fit(wanted.y(), outer.height(), available.top(), available.height())};
}

void TForm::SetScreenPosition(int left, int top) {
    placed_ = true;
    wanted_position_ = {left, top};
    PlaceWindow();
}

void TForm::PlaceWindow() {
    QScreen* screen = QGuiApplication::screenAt(wanted_position_);
    if (!screen) screen = QGuiApplication::primaryScreen();
    QSize outer = Widget()->frameGeometry().size();
    if (screen && outer == Widget()->size())
        outer += QSize(kFrameWidthAllowance, kFrameHeightAllowance) / screen->devicePixelRatio();
    Widget()->move(screen ? PlaceOnScreen(wanted_position_, outer, screen->availableGeometry())
                          : wanted_position_);
}

void TForm::Show() {
    if (placed_) {
        // Once the window exists, its frame and so its outer size are known.
        Widget()->winId();
        PlaceWindow();
    }
    Widget()->show();
    Widget()->activateWindow();
}

void TForm::Close() {
    Widget()->close();
}

void TForm::Closed() {
    TApplication* application = ApplicationOf(this);
    if (application && application->MainForm() == this) application->Terminate();
}

std::vector<QWidget*> TForm::LinkTabChain() const {
    std::vector<QWidget*> chain;
    CollectTabChain(chain);
    // Runs front to back, since each call puts the second widget right after the first; a chain of
    // one or none needs no link.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    return chain;
}

void OrderTabs(const TControl& control) {
    // The nearest form above does the linking; a control that is in no form is left alone.
    for (const TWinControl* c = control.Parent(); c; c = c->Parent())
        if (auto* form = dynamic_cast<const TForm*>(c)) {
            form->LinkTabChain();
            return;
        }
}

void TForm::DoCreate() {
    const std::vector<QWidget*> chain = LinkTabChain();
    // When the window is first activated the focus goes to the first control of the order.
    if (!chain.empty()) chain.front()->setFocus(Qt::ActiveWindowFocusReason);
    Dispatch(OnCreate, this);
}
