#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Files the program keeps as its own, in a folder of its own. The folder is the user's, made
// for the user alone (0700), and nobody else may write into it. A file is used only when it is
// a regular file of the user's with one name, that nobody else may write, reached by its own
// name and never through a link; it is replaced or removed as a name, never what a link leads
// to. Nothing waits on a FIFO or a device.

// What was at a path, said for a box when it is not what the program keeps there.
struct Hallazgo
{
    enum class Tipo
    {
        Usable,
        Ausente,
        Enlace,
        Fifo,
        Dispositivo,
        Socket,
        Carpeta,
        // A file where a folder was to be.
        Archivo,
        ArchivoAjeno,
        ArchivoAbierto,
        CarpetaAjena,
        CarpetaAbierta,
        VariosNombres,
        Grande,
        // A lock file that another holder has taken.
        Ocupado,
        // The system refused the call; its code in codigo.
        Fallo
    };

    Tipo tipo = Tipo::Usable;
    // The system's error code for Fallo, the limit in bytes for Grande.
    qint64 codigo = 0;

    bool usable() const { return tipo == Tipo::Usable; }
    bool ausente() const { return tipo == Tipo::Ausente; }
    // Missing, or one of the user's files: what may be written or taken.
    bool admiteEscritura() const { return usable() || ausente(); }
    // What stood there, as a sentence of a box says it: "un enlace simbólico", "una carpeta"…
    QString descripcion() const;
    // One sentence naming ruta and what is wrong with it.
    QString motivo(const QString &ruta) const;

private:
    // The system's error code in words, as each system numbers its errors.
    static QString causa(qint64 codigo);
};

class Cerrojo;

// A folder opened once for a few calls, each on a name in it: swapping the folder's name
// afterwards changes nothing for them.
class CarpetaPropia
{
public:
    // Makes what is missing of ruta, an absolute path, for the user alone, and opens it.
    explicit CarpetaPropia(const QString &ruta);
    ~CarpetaPropia();
    CarpetaPropia(const CarpetaPropia &) = delete;
    CarpetaPropia &operator=(const CarpetaPropia &) = delete;

    // Of the folder itself: when it is not usable, every call on it gives this.
    const Hallazgo &estado() const { return estado_; }
    // nombre in it as the system writes a path, for a box.
    QString rutaDe(const QString &nombre) const;

    struct Lectura
    {
        Hallazgo hallazgo;
        QByteArray datos;
    };
    // The whole file, when it is one of the user's of at most maximo bytes; Ausente when
    // nothing is there.
    Lectura lee(const QString &nombre, qint64 maximo) const;
    // Writes datos to a new temporary file beside nombre, syncs it and renames it over nombre,
    // which must be missing or a file of the user's.
    Hallazgo reemplaza(const QString &nombre, const QByteArray &datos) const;
    // Removes nombre when it is a file of the user's; Ausente when nothing was there.
    Hallazgo quita(const QString &nombre) const;
    // Appends datos to nombre, made 0600 when missing, and syncs it.
    Hallazgo anade(const QString &nombre, const QByteArray &datos) const;
    // Takes the lock file nombre, made when missing, unless another holder has it: its
    // holder's process ending, even killed, lets go of it.
    Cerrojo cierra(const QString &nombre) const;

private:
    // Why no call may be made on nombre: the folder is not usable, or nombre is not a bare name
    // in it. Nothing when the call may go on.
    std::optional<Hallazgo> impideUsar(const QString &nombre) const;
    // A bare name in the folder, never one that climbs out of it; as each system writes paths.
    static bool esNombre(const QString &nombre);
    static Hallazgo nombreInvalido();
    // A name of this call's alone beside nombre.
    static QString temporalDe(const QString &nombre);

    QString ruta_;
    Hallazgo estado_;
    // -1 when none is open, on either system (INVALID_HANDLE_VALUE on Windows).
    intptr_t asa_ = -1;
};

// A lock file held until this goes.
class Cerrojo
{
public:
    explicit Cerrojo(const Hallazgo &hallazgo, intptr_t asa = -1) : hallazgo_(hallazgo), asa_(asa)
    {
    }
    ~Cerrojo();
    Cerrojo(Cerrojo &&otro) noexcept;
    Cerrojo &operator=(Cerrojo &&otro) noexcept;
    Cerrojo(const Cerrojo &) = delete;
    Cerrojo &operator=(const Cerrojo &) = delete;

    bool tomado() const { return hallazgo_.usable(); }
    // Ocupado when another holder has it.
    const Hallazgo &hallazgo() const { return hallazgo_; }

private:
    void suelta();

    Hallazgo hallazgo_;
    intptr_t asa_;
};
