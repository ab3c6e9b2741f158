#include "platform/window/key_hint.h"

#include <QCoreApplication>

QString WithKey(const QString& tip, const QKeySequence& key) {
    return QCoreApplication::translate("Keys", "%1 (%2)")
        .arg(tip, key.toString(QKeySequence::NativeText));
}
