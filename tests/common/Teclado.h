#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// Types texto into destino one key at a time. QTest::keyClicks takes ASCII only; a keyboard
// can send any character as the key's text.
inline void teclea(QWidget *destino, const QString &texto)
{
    for (QChar caracter : texto) {
        QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(caracter));
        QApplication::sendEvent(destino, &pulsada);
    }
}
