#include "platform/window/application.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QScreen>
#include <QStyleFactory>

#include "platform/core/exception.h"
#include "platform/core/path_text.h"
#include "platform/window/beside.h"
#include "platform/window/desktop.h"
#include "platform/window/dispatch.h"
#include "platform/window/ending_watch.h"
#include "platform/window/form.h"
#include "platform/window/translated.h"

TApplication* Application = nullptr;

TApplication* ApplicationOf(const TObject* sender) {
    for (auto* c = dynamic_cast<const TComponent*>(sender); c; c = c->Owner())
        if (auto* application = dynamic_cast<const TApplication*>(c))
            return const_cast<TApplication*>(application);
    return Application;
}

std::string ApplicationTitle(std::string_view executable_path) {
    QString name = QString::fromUtf8(executable_path.data(), qsizetype(executable_path.size()));
    name = name.mid(name.lastIndexOf('/') + 1);
    const qsizetype stop = name.indexOf('.');
    if (stop >= 0) name.truncate(stop);
    if (!name.isEmpty()) name = name.left(1) + name.mid(1).toLower();
    return name.toStdString();
}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    const QString q = QString::fromUtf8(message.data(), qsizetype(message.size()));
    if (!q.isEmpty() && q.back() > QChar('.')) text += '.';
    return text;
}

namespace {

// The scale factor, in place of the one asked for, at which a window of the client size fits
// the primary screen's free area with its frame; none when it fits as asked. Never below no
// scaling at all.
std::optional<double> FittingScale(QSize client) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (client.isEmpty() || !screen) return std::nullopt;
    const double scale = screen->devicePixelRatio();
    const QSize free = screen->availableGeometry().size() * scale;
    const double fits = std::max(1.0, std::min(double(free.width() - kFrameWidthAllowance) / client.width(),
                                               double(free.height() - kFrameHeightAllowance) / client.height()));
    if (fits >= scale) return std::nullopt;
    bool given = false;
    double asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (!given || asked <= 0) asked = 1;
    // Down to the hundredth, so that the window fits and no further.
    return std::floor(asked * fits / scale * 100) / 100;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv, QSize fit) {
    Application = this;
    qt_ = std::make_unique<QApplication>(argc, argv);
    // Qt takes its scale factor when the application object is made.
    if (const std::optional<double> factor = FittingScale(fit)) {
        qt_.reset();
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*factor, 'f', 2));
        qt_ = std::make_unique<QApplication>(argc, argv);
    }
    // One fixed style, so bar colours and screenshots look the same on every desktop.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The layout is drawn for "MS Sans Serif" at 11 pixels; where it is missing a metric
    // look-alike stands in.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial", "DejaVu Sans"});
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    QApplication::setFont(font);
}

TApplication::~TApplication() {
    DestroyComponents();
    // The error box of a program without a main window has no parent to go with.
    delete error_box_.data();
    qt_.reset();
    if (Application == this) Application = nullptr;
}

void TApplication::Adopt(TForm* form) {
    if (!main_form_) main_form_ = form;
    form->DoCreate();
}

void TApplication::Run() {
    if (!main_form_ || terminated_) return;
    const EndingWatch ending(*this);
    main_form_->Show();
    if (OnStarted)
        QMetaObject::invokeMethod(
            qt_.get(), [this] { Dispatch(OnStarted, main_form_); }, Qt::QueuedConnection);
    QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::EndNow() {
    if (main_form_) main_form_->Close();
    DestroyComponents();
    main_form_ = nullptr;
}

std::string TApplication::Title() const {
    return ApplicationTitle(PathBytes(QCoreApplication::applicationFilePath()));
}

namespace {

void SetUpErrorBox(QMessageBox& box, const std::string& title, const std::exception& error) {
    box.setWindowTitle(QString::fromStdString(title));
    box.setIcon(QMessageBox::Critical);
    box.setText(
        QString::fromStdString(ErrorBoxText(Translated("Errors", MessageOf(error)).toStdString())));
    box.setInformativeText({});
    box.setStandardButtons(QMessageBox::Ok);
}

}  // namespace

void TApplication::ShowException(const std::exception& error) {
    if (ErrorBoxOpen()) return;
    modal_box_open_ = true;
    QMessageBox box(main_form_ ? main_form_->Widget() : nullptr);
    SetUpErrorBox(box, Title(), error);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    modal_box_open_ = false;
}

void TApplication::HandleException(const std::exception& error) {
    if (dynamic_cast<const EAbort*>(&error)) return;
    if (!error_box_) {
        // A child of the main window, so that it stands in front of it and goes with it.
        error_box_ = new QMessageBox(main_form_ ? main_form_->Widget() : nullptr);
        error_box_->setWindowModality(Qt::NonModal);
        error_box_->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    SetUpErrorBox(*error_box_, Title(), error);
    if (error_box_->isVisible()) return;
    // Beside the window, not over it: the controls stay in sight and in reach while it stands.
    if (main_form_ && main_form_->Widget()) {
        const QWidget* window = main_form_->Widget();
        error_box_->adjustSize();
        const QScreen* screen = window->screen();
        const QRect available = screen ? screen->availableGeometry() : QRect();
        if (available.isValid())
            error_box_->move(beside_window(window->frameGeometry(), error_box_->frameGeometry().size(), available));
    }
    error_box_->show();
}

void TApplication::NoteErrorOver(const std::string& note) {
    if (!error_box_ || !error_box_->isVisible()) return;
    error_box_->setIcon(QMessageBox::Information);
    error_box_->setInformativeText(QString::fromStdString(ErrorBoxText(note)));
}

bool TApplication::ErrorBoxOpen() const {
    return modal_box_open_ || (error_box_ && error_box_->isVisible());
}
