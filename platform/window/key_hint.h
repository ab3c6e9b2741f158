#pragma once

#include <QKeySequence>
#include <QString>

// A tip with its key after it, the key named as the operator's language names it.
QString WithKey(const QString& tip, const QKeySequence& key);
