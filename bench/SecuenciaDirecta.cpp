/*
 * Turns one fixed taxpayer's data into the bytes the printer takes and replays them as raw library
 * calls. The conversion happens once, in de(), so the calls made afterwards do no encoding. They
 * leave the object unchanged, and one object can serve many runs. The library's return codes are
 * ignored here: whoever must know that the taxpayer was stored has to read it back.
 */
#include "SecuenciaDirecta.h"

#include "fiscalization/FormatoFecha.h"
#include "printer/Cp1252.h"

DatosFiscalizacion contribuyente()
{
    DatosFiscalizacion datos;
    datos.ruc = QStringLiteral("155-1-2024");
    datos.dv = QStringLiteral("45");
    datos.clave = QStringLiteral("CLAVE2024");
    datos.nombre = QStringLiteral("FERRETERÍA EL CLAVO, S.A.");
    datos.direccion = QStringLiteral("CALLE 50, EDIFICIO ÑANDÚ, LOCAL 3");
    datos.telefonos = QStringLiteral("TEL. 264-0000 / 6600-0000");
    datos.opcional = QStringLiteral("GRACIAS POR SU COMPRA");
    datos.horaLimite = QStringLiteral("05");
    datos.modelo = QStringLiteral("KV-6100 RSTG");
    datos.serie = QStringLiteral("KV61000000001"); // the virtual printer's, as "Actualizar" shows
    return datos;
}

// Cp1252::codifica throws ErrorCodificacion on a character the code page lacks, so such text stops
// here and not between two calls to the printer.
SecuenciaDirecta SecuenciaDirecta::de(const DatosFiscalizacion &datos, const QDateTime &instante)
{
    SecuenciaDirecta secuencia;
    secuencia.fechaHora = fechaParaImpresora(instante);
    secuencia.ruc = Cp1252::codifica(datos.ruc);
    secuencia.dv = Cp1252::codifica(datos.dv);
    secuencia.clave = Cp1252::codifica(datos.clave);
    // Inverted flag: automatic closing on gives 0, off gives 1.
    secuencia.indicadorZ = datos.cierreZAutomatico ? 0 : 1;
    secuencia.horaLimite = Cp1252::codifica(datos.horaLimite);
    // An empty field still adds its line feed, so the later lines keep their place.
    for (const QString *linea :
         {&datos.nombre, &datos.direccion, &datos.telefonos, &datos.opcional})
        secuencia.cliche += Cp1252::codifica(*linea) + '\n';
    return secuencia;
}

void SecuenciaDirecta::verificaEquipo(const FuncionesDirectas &funciones) const
{
    // The buffers live for this check only; the answers are dropped with them.
    RespuestasDirectas respuestas;
    funciones.Korvelan_FI_CGC_IE(respuestas.cgc.data(), respuestas.ie.data());
    funciones.Korvelan_FI_NumeroSerieMFD(respuestas.serie.data());
}

void SecuenciaDirecta::identidad(const FuncionesDirectas &funciones) const
{
    funciones.Korvelan_FI_FechaHora(fechaHora.constData(), 0);
    funciones.Korvelan_FI_RUCDV(ruc.constData(), dv.constData(), clave.constData());
}

void SecuenciaDirecta::completa(const FuncionesDirectas &funciones) const
{
    // Once before the first confirmation, once before the clock.
    verificaEquipo(funciones);
    verificaEquipo(funciones);
    identidad(funciones);
    for (int comprobante = 1; comprobante <= 3; ++comprobante)
        funciones.Korvelan_FI_ProgramaDescripcionCompNoFiscal(comprobante, "no importa");
    funciones.Korvelan_FI_CambiaSimboloMoneda("B/");
    for (const char *alicuota : {"0700", "1000", "1500"})
        funciones.Korvelan_FI_ProgramaAlicuota(alicuota, 0);
    funciones.Korvelan_FI_ActivaDesactivaReporteZAutomatico(indicadorZ);
    funciones.Korvelan_FI_HoraLimiteReporteZ(horaLimite.constData());
    funciones.Korvelan_FI_ProgramaClicheMFD(cliche.constData());
}
