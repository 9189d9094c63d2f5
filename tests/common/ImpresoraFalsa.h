#pragma once

#include "printer/ImpresoraFiscal.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// A scripted printer: answers what the test sets, and writes down every call with its arguments.
class ImpresoraFalsa : public ImpresoraFiscal
{
public:
    struct Llamada
    {
        QString funcion;
        QList<QByteArray> argumentos;
    };

    QHash<QString, int> retornos;          // per function; 1 when absent
    QHash<QString, QByteArray> respuestas; // bytes written into the buffer, per read function
    // One per call of the function, in turn, before retornos and respuestas apply.
    QHash<QString, QList<int>> retornosEnTurno;
    QHash<QString, QList<QByteArray>> respuestasEnTurno;
    QString fallaEn; // this function throws instead of answering
    QList<Llamada> llamadas;

    QStringList funcionesLlamadas() const;

    int Korvelan_FI_CGC_IE(BufferTexto &cgc, BufferTexto &ie) override;
    int Korvelan_FI_NumeroSerieMFD(BufferTexto &serie) override;
    int Korvelan_FI_ClichePropietario(BufferTexto &cliche) override;
    int Korvelan_FI_FechaHora(const QByteArray &fechaHora, int indicador) override;
    int Korvelan_FI_RUCDV(const QByteArray &ruc, const QByteArray &dv,
                          const QByteArray &clave) override;
    int Korvelan_FI_ProgramaDescripcionCompNoFiscal(int numero,
                                                    const QByteArray &descripcion) override;
    int Korvelan_FI_CambiaSimboloMoneda(const QByteArray &simbolo) override;
    int Korvelan_FI_ProgramaAlicuota(const QByteArray &alicuota, int indicador) override;
    int Korvelan_FI_ActivaDesactivaReporteZAutomatico(int indicador) override;
    int Korvelan_FI_HoraLimiteReporteZ(const QByteArray &hora) override;
    int Korvelan_FI_ProgramaClicheMFD(const QByteArray &cliche) override;
    int Korvelan_FI_LecturaX() override;

private:
    int anota(const QString &funcion, const QList<QByteArray> &argumentos);
    int lee(const QString &funcion, BufferTexto &buffer);
};
