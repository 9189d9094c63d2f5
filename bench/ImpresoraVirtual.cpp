/*
 * Keeps one virtual printer in a temporary folder and puts its memory in a known state for a
 * measurement. The constructor redirects the XDG folders, loads the library through the program's
 * binding and then resolves the functions from that library's own path. After that, nueva deletes
 * the memory file, and fiscalizada starts from nueva and writes through the direct functions.
 */
#include "ImpresoraVirtual.h"

#include "SecuenciaDirecta.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Memory in RAM where there is some: a save syncs to disk, and disk latency would drown what
// the program adds.
QString plantillaCarpeta()
{
    const QString enMemoria = QStringLiteral("/dev/shm");
    const QString base = QFileInfo(enMemoria).isWritable() ? enMemoria : QDir::tempPath();
    // QTemporaryDir replaces the X's with characters that make the name unique, so two runs do not
    // share a memory.
    return base + QStringLiteral("/bench-korvfi32-XXXXXX");
}

std::unique_ptr<BibliotecaKorvelan> cargaBiblioteca()
{
    QString error;
    auto biblioteca = BibliotecaKorvelan::carga(QCoreApplication::applicationDirPath(), error);
    if (!biblioteca)
        throw std::runtime_error(error.toStdString());
    return biblioteca;
}

} // namespace

ImpresoraVirtual::ImpresoraVirtual() : carpeta_(plantillaCarpeta())
{
    if (!carpeta_.isValid())
        throw std::runtime_error("no temporary folder: " + carpeta_.errorString().toStdString());
    // Set before the library is loaded, so that it cannot see the user's own folders even while
    // loading.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(carpeta_.filePath(QStringLiteral("config"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(carpeta_.filePath(QStringLiteral("state"))));
    memoria_ = carpeta_.filePath(QStringLiteral("state/korvfi32/memoria.txt"));
    biblioteca_ = cargaBiblioteca();
    directas_ = FuncionesDirectas::de(biblioteca_->ruta());
}

void ImpresoraVirtual::nueva()
{
    // With no file there, remove just returns false, so this may be called repeatedly.
    QFile::remove(memoria_);
}

void ImpresoraVirtual::fiscalizada()
{
    nueva();
    const SecuenciaDirecta secuencia =
        SecuenciaDirecta::de(contribuyente(), QDateTime::currentDateTime());
    secuencia.identidad(directas_);
    directas_.Korvelan_FI_ProgramaClicheMFD(secuencia.cliche.constData());
}

ImpresoraVirtual &impresoraVirtual()
{
    static ImpresoraVirtual impresora;
    return impresora;
}
