#pragma once

#include "FuncionesDirectas.h"
#include "printer/BibliotecaKorvelan.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The virtual printer of the program's own folder, kept in a throwaway XDG folder, reached both
// through the program's binding and straight through dlsym.
class ImpresoraVirtual
{
public:
    // Throws std::runtime_error when the folder cannot be made or the library does not load.
    ImpresoraVirtual();

    BibliotecaKorvelan &biblioteca() { return *biblioteca_; }
    const FuncionesDirectas &directas() const { return directas_; }

    // A brand-new printer: no fiscal memory.
    void nueva();
    // A printer that holds the benchmark's taxpayer and header.
    void fiscalizada();

private:
    QTemporaryDir carpeta_;
    QString memoria_;
    std::unique_ptr<BibliotecaKorvelan> biblioteca_;
    FuncionesDirectas directas_;
};

// The one printer all benchmarks share; made at the first call.
ImpresoraVirtual &impresoraVirtual();
