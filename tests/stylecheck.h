#pragma once

// A suite run under a widget style by name (QT_STYLE_OVERRIDE) tests that style or nothing: Qt
// falls back to its default for a style that is not installed, which would pass for it.

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

// Why the suite cannot test the style asked for; empty when that style runs or none was asked.
// CTest takes the words "is not installed" for a skip.
inline QString styleAskedIsMissing() {
    const QString asked = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (asked.isEmpty() || QApplication::style()->name().compare(asked, Qt::CaseInsensitive) == 0)
        return {};
    return QString("the %1 style is not installed; this Qt has %2")
        .arg(asked, QStyleFactory::keys().join(", "));
}
