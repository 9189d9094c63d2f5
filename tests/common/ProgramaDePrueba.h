#pragma once

#include "AbridorGrabado.h"
#include "app/Programa.h"
#include "printer/BibliotecaKorvelan.h"
#include "printerfolders.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

// The real program built as main.cpp builds it, over the real binding, with the printer's
// folders fresh for the test and the editor recorded rather than started. The library comes
// from the test's own folder, where the virtual printer is built, unless another is named.
class ProgramaDePrueba
{
public:
    // False, with the reason as a warning, when the library cannot be loaded.
    bool carga(const QString &carpeta = QCoreApplication::applicationDirPath())
    {
        QString error;
        biblioteca = BibliotecaKorvelan::carga(carpeta, error);
        if (!biblioteca)
            qWarning("%s", qPrintable(error));
        return bool(biblioteca);
    }

    // Over the library loaded, or over a printer that stands between the program and it.
    TfrmMenu &abre(Mensajes &mensajes) { return abre(mensajes, *biblioteca); }
    TfrmMenu &abre(Mensajes &mensajes, ImpresoraFiscal &impresora)
    {
        programa = std::make_unique<Programa>(
            impresora, biblioteca ? biblioteca->archivo() : ArchivoBiblioteca(), mensajes, abridor);
        return ventana();
    }

    TfrmMenu &ventana() { return programa->frmMenu(); }

    // The window and the library gone, the printer's folders kept, as after the program ends.
    void cierra()
    {
        programa.reset();
        biblioteca.reset();
    }

    ~ProgramaDePrueba() { cierra(); }

    PrinterFolders carpetas;
    std::unique_ptr<BibliotecaKorvelan> biblioteca;
    AbridorGrabado abridor;
    std::unique_ptr<Programa> programa;
};
