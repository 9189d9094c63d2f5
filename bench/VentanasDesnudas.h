#pragma once

#include <QDialog>
#include <QWidget>

#include <memory>

// The widgets of the main window and of the functions dialog, same kinds, geometry, captions
// and visibility, as plain Qt classes with nothing else: what Qt alone costs for that screen.
std::unique_ptr<QWidget> ventanaDesnuda();
std::unique_ptr<QDialog> dialogoDesnudo();
