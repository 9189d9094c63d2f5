/*
 * Checks the RUC check-digit code from the bare modulo 11 digit up to the verdict and text an
 * operator reads. The lower tests feed digit strings straight to the weighing and renumbering
 * functions; the upper ones pass a RUC as written to lecturasRuc or verificaDv and look at the
 * readings that come back. One RUC may have a natural and a juridical reading with different DVs,
 * so the helpers either search the list of readings or turn it into text to compare. Each test
 * takes its inputs and expected results from the rows of its _data slot.
 */
#include "fiscalization/CalculoDv.h"
#include "fiscalization/DigitoVerificador.h"

#include <QTest>

#include <optional>

using TipoEsperado = std::optional<TipoContribuyente>;
// addColumn and QFETCH identify a column's type through Qt's metatype system, so the types used as
// columns beyond Qt's own are declared here.
Q_DECLARE_METATYPE(TipoEsperado)
Q_DECLARE_METATYPE(Pesos)
Q_DECLARE_METATYPE(EstadoDv)

namespace {

// For pairs given without a kind of taxpayer: an empty optional makes tieneLectura accept the DV
// from either reading.
const TipoEsperado cualquiera = std::nullopt;
const TipoEsperado natural = TipoContribuyente::PersonaNatural;
const TipoEsperado juridica = TipoContribuyente::PersonaJuridica;

// Anything other than PersonaNatural comes out as jurídica, so a third kind would need its own
// branch here.
QString nombreTipo(TipoContribuyente tipo)
{
    return tipo == TipoContribuyente::PersonaNatural ? "natural" : "jurídica";
}

// Serves both as the failure message of paresPublicados and as the value leidosIgual compares, so
// it has to keep the kind, the DV and the order of the readings. For 2-221-78 with the natural
// reading first it gives "natural 42, jurídica 56".
QString describe(const QList<LecturaRuc> &lecturas)
{
    QStringList partes;
    for (const LecturaRuc &lectura : lecturas)
        partes.append(nombreTipo(lectura.tipo) + ' ' + lectura.dv.value_or("sin valor"));
    // An empty list gets words of its own, so a failure message tells an unreadable RUC from one
    // that was read with other DVs.
    return partes.isEmpty() ? "ninguna lectura" : partes.join(", ");
}

// Leaves the DVs out and keeps the order, so tiposPlausibles also fixes that the natural reading
// comes before the juridical one. No readings give an empty string, which is what the ABC row
// expects.
QString describeTipos(const QList<LecturaRuc> &lecturas)
{
    QStringList tipos;
    for (const LecturaRuc &lectura : lecturas)
        tipos.append(nombreTipo(lectura.tipo));
    return tipos.join(' ');
}

// The kind and the DV must match in the same reading: for 2-221-78, 56 counts as juridica but not
// as natural, whose DV is 42. A reading without a DV matches no string, since an empty optional
// never equals a value.
bool tieneLectura(const QList<LecturaRuc> &lecturas, const QString &dv, TipoEsperado tipo)
{
    return std::any_of(lecturas.begin(), lecturas.end(), [&](const LecturaRuc &lectura) {
        return lectura.dv == dv && (!tipo || lectura.tipo == *tipo);
    });
}

// Rows of two strings, named by their first.
void filasDePares(const QList<std::pair<const char *, const char *>> &filas)
{
    // The values are made QString to agree with the columns, which the caller must have added
    // first, in this same order. The first string also names the row, so it should not repeat
    // within a table.
    for (const auto &[primero, segundo] : filas)
        QTest::newRow(primero) << QString::fromUtf8(primero) << QString::fromUtf8(segundo);
}

} // namespace

class TestDigitoVerificador : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: it runs the one ending in _data first to build the table, then
    // the test itself once per row. Renaming one of a pair means renaming the other.
    void digitoModulo11_data();
    void digitoModulo11();
    void equivalenciaAntigua_data();
    void equivalenciaAntigua();
    void registroAntiguo_data();
    void registroAntiguo();
    void paresPublicados_data();
    void paresPublicados();
    void tiposPlausibles_data();
    void tiposPlausibles();
    void leidosIgual_data();
    void leidosIgual();
    void verificaDv_data();
    void verificaDv();
};

// Weights start at 2 on the rightmost digit. For "12" the sum is 2*2 + 1*3 = 7, and 11 - 7 gives
// 4; remainders 0 and 1 both give 0, as with "6", where 12 leaves 1.
void TestDigitoVerificador::digitoModulo11_data()
{
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<Pesos>("pesos");
    QTest::addColumn<int>("digito");

    QTest::newRow("resto 0") << "0" << Pesos::Actuales << 0;
    QTest::newRow("resto 1") << "6" << Pesos::Actuales << 0;
    QTest::newRow("resto 2") << "1" << Pesos::Actuales << 9;
    QTest::newRow("resto 10") << "5" << Pesos::Actuales << 1;
    QTest::newRow("pesos 3 y 2") << "12" << Pesos::Actuales << 4;
    // A single leading digit followed by zeros isolates the weight of one position. The tenth
    // weighs 11 in both sets, so both rows leave remainder 0.
    QTest::newRow("décimo con 11, actual") << "1000000000" << Pesos::Actuales << 0;
    QTest::newRow("décimo con 11, antiguo") << "1000000000" << Pesos::Antiguos << 0;
    // From the eleventh digit the sets part: 2*12 = 24 leaves 2 and gives 9, while the old set
    // repeats 11, and 2*11 = 22 leaves 0.
    QTest::newRow("undécimo con 12, actual") << "20000000000" << Pesos::Actuales << 9;
    QTest::newRow("undécimo con 11 otra vez") << "20000000000" << Pesos::Antiguos << 0;
    // The old set stays one behind after its repeated 11: 13 leaves 2 and gives 9, whereas 12
    // leaves 1 and gives 0.
    QTest::newRow("duodécimo con 13, actual") << "100000000000" << Pesos::Actuales << 9;
    QTest::newRow("duodécimo con 12, antiguo") << "100000000000" << Pesos::Antiguos << 0;
}

void TestDigitoVerificador::digitoModulo11()
{
    QFETCH(QString, digitos);
    QFETCH(Pesos, pesos);
    QFETCH(int, digito);

    // The leading :: reaches the function under test; without it the name would find this slot,
    // which has the same name and takes no arguments.
    QCOMPARE(::digitoModulo11(digitos, pesos), digito);
}

// The rows stand at the edges of runs where the table changes its offset: 10 and 18 both lose 9,
// giving 01 and 09, then 19 starts again at 01. Between 22 and 23 the result jumps from 04 to 07.
// Outside 10 to 49 the rows expect the value unchanged.
void TestDigitoVerificador::equivalenciaAntigua_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("renumerado");

    filasDePares({
        {"00", "00"},
        {"05", "05"},
        {"10", "01"},
        {"18", "09"},
        {"19", "01"},
        {"22", "04"},
        {"23", "07"},
        {"25", "09"},
        {"26", "02"},
        {"33", "09"},
        {"34", "01"},
        {"42", "09"},
        {"43", "01"},
        {"49", "07"},
        {"50", "50"},
        {"99", "99"},
    });
}

void TestDigitoVerificador::equivalenciaAntigua()
{
    QFETCH(QString, original);
    QFETCH(QString, renumerado);

    QCOMPARE(::equivalenciaAntigua(original), renumerado);
}

// Only a tomo below 50000 is renumbered and weighed the old way.
void TestDigitoVerificador::registroAntiguo_data()
{
    QTest::addColumn<QString>("secuencia");
    QTest::addColumn<QString>("dv");

    // Each sequence is twenty digits: ten of tomo, four, then six. The last two tomos also end in
    // 49999, so a limit tested on just the last five digits would wrongly treat them as old.
    filasDePares({
        {"00000499990012000345", "33"}, // tomo 49999
        {"00000500000012000345", "49"}, // tomo 50000
        {"00001499990012000345", "19"}, // tomo 149999
        {"00010499990012000345", "00"}, // tomo 1049999
    });
}

void TestDigitoVerificador::registroAntiguo()
{
    QFETCH(QString, secuencia);
    QFETCH(QString, dv);

    QCOMPARE(dvPersonaJuridica(secuencia), dv);
}

// RUCs with their known DVs, covering the different letter forms and lengths. Where a RUC is
// listed with two DVs, as 8-NT-1-123456 with 76 and 52, the kind tells which reading each belongs
// to.
void TestDigitoVerificador::paresPublicados_data()
{
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QString>("dv");
    QTest::addColumn<TipoEsperado>("tipo");

    struct Par
    {
        const char *ruc;
        const char *dv;
        TipoEsperado tipo;
    };
    const QList<Par> pares{
        {"10102-64-103462", "30", cualquiera},  {"1102-85-117211", "95", cualquiera},
        {"61302-14-123411", "22", cualquiera},  {"8-274-125", "91", cualquiera},
        {"8-2743-1253", "31", cualquiera},      {"8-NT-1-24", "33", natural},
        {"8-NT-1-123456", "76", natural},       {"8-NT-1-419", "68", juridica},
        {"8-NT-1-123456", "52", juridica},      {"PE-1-19", "60", cualquiera},
        {"E-1-11", "63", cualquiera},           {"E-8-110361", "95", cualquiera},
        {"8PI-1-80", "05", cualquiera},         {"8AV-1-196", "90", cualquiera},
        {"E-8788-26", "50", cualquiera},        {"2588017-1-831938", "20", cualquiera},
        {"155720753-2-2022", "39", cualquiera}, {"15565624-2-2017", "63", cualquiera},
        {"12388-184-921", "62", cualquiera},    {"8-769-1080", "56", cualquiera},
        {"1-184-921", "49", cualquiera},        {"E-8-127702", "16", cualquiera},
        {"E-1234-12770", "98", cualquiera},     {"N-19-1821", "11", cualquiera},
        {"N-1234-12345", "00", cualquiera},     {"2AV-1234-12345", "26", cualquiera},
        {"13PI-1-196", "58", cualquiera},       {"8-NT-1-13656", "43", juridica},
        {"11-NT-958-2182101", "82", juridica},  {"253-92-57027", "76", cualquiera},
        {"155587169-2-2014", "09", cualquiera}, {"32812-2-249262", "63", cualquiera},
        {"155625946-2-2016", "00", cualquiera}, {"30746-002-240130", "72", cualquiera},
        {"8-442-445", "08", cualquiera},        {"PE-10-442", "50", cualquiera},
        {"N-45-832", "58", cualquiera},         {"E-12-342", "10", cualquiera},
        {"8-783-1657", "23", cualquiera},       {"8-NT-783-1657", "54", natural},
        {"2-221-78", "56", juridica},           {"2-221-78", "42", natural},
        {"82-30-15216", "04", juridica},
    };
    // The row name joins RUC and DV because some RUCs appear twice, such as 2-221-78 with 56 and
    // with 42.
    for (const Par &par : pares)
        QTest::addRow("%s %s", par.ruc, par.dv) << par.ruc << par.dv << par.tipo;
}

void TestDigitoVerificador::paresPublicados()
{
    QFETCH(QString, ruc);
    QFETCH(QString, dv);
    QFETCH(TipoEsperado, tipo);

    // Passes when one reading fits, even if others exist; on failure the message lists all the
    // readings found.
    const QList<LecturaRuc> lecturas = lecturasRuc(ruc);
    QVERIFY2(tieneLectura(lecturas, dv, tipo), qPrintable(describe(lecturas)));
}

// The rows sit on both sides of the limits: a first group of 13 can still be a natural person's,
// while 14 and 0 leave just the juridical reading, and so does a five-digit tomo in 8-12345-12.
void TestDigitoVerificador::tiposPlausibles_data()
{
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QString>("tipos");

    filasDePares({
        {"2-221-78", "natural jurídica"},
        {"13-1-1", "natural jurídica"},
        {"14-1-1", "jurídica"},
        {"0-1-1", "jurídica"},
        {"8-12345-12", "jurídica"},
        {"155720753-2-2022", "jurídica"},
        {"E-1-11", "natural"},
        {"8PI-1-80", "natural"},
        {"8-NT-1-24", "natural jurídica"},
        {"ABC", ""},
    });
}

void TestDigitoVerificador::tiposPlausibles()
{
    QFETCH(QString, ruc);
    QFETCH(QString, tipos);

    QCOMPARE(describeTipos(lecturasRuc(ruc)), tipos);
}

// Covers lower case, spaces, dots, leading zeros and hyphens placed differently around the
// letters. An asiento that is too long keeps its first five digits, so 2182101 reads as 21821.
void TestDigitoVerificador::leidosIgual_data()
{
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("canonico");

    filasDePares({
        {"e-8-110361", "E-8-110361"},
        {"pe-1-19", "PE-1-19"},
        {"8-PI-1-80", "8PI-1-80"},
        {"2-av-1234-12345", "2AV-1234-12345"},
        {"8NT-1-24", "8-NT-1-24"},
        {" 8 - 274 - 125 ", "8-274-125"},
        {"155.720.753-2-2022", "155720753-2-2022"},
        {"08-0274-00125", "8-274-125"},
        {"E-0008-110361", "E-8-110361"},
        {"8-NT-0001-24", "8-NT-1-24"},
        // Only E and N below a four-digit tomo, and NT, keep a six-digit asiento whole.
        {"PE-1-123456", "PE-1-12345"},
        {"8AV-1-123456", "8AV-1-12345"},
        {"E-8788-123456", "E-8788-12345"},
        {"11-NT-958-2182101", "11-NT-958-21821"},
    });
}

// The canonical forms are fixed by the published pairs; these must read the same.
void TestDigitoVerificador::leidosIgual()
{
    QFETCH(QString, escrito);
    QFETCH(QString, canonico);

    const QList<LecturaRuc> esperadas = lecturasRuc(canonico);
    // Without this check two unreadable RUCs would both be described as "ninguna lectura" and the
    // comparison would pass.
    QVERIFY(!esperadas.isEmpty());
    QCOMPARE(describe(lecturasRuc(escrito)), describe(esperadas));
}

void TestDigitoVerificador::verificaDv_data()
{
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QString>("dv");
    QTest::addColumn<EstadoDv>("estado");
    QTest::addColumn<QString>("texto");

    const QString correcto = "DV correcto";
    const QString noVerificable = "RUC no verificable";
    // The placeholder takes the single DV when there is one reading, or both DVs with their kinds,
    // natural first, when there are two.
    const QString calculado = "DV no corresponde al RUC (calculado: %1)";
    struct Caso
    {
        const char *nombre;
        const char *ruc;
        const char *dv;
        EstadoDv estado;
        QString texto;
    };
    // A blank RUC or DV gives Vacio and no text, whatever the other holds. Several wrong DVs are
    // the right one reversed, such as 59 for 95, so swapped digits must not pass. A single digit
    // counts only as the second after a zero: 5 fits 05, but 0 does not, nor does 095 fit 95.
    const QList<Caso> casos{
        {"RUC vacío", "", "91", EstadoDv::Vacio, ""},
        {"RUC en blanco", "   ", "91", EstadoDv::Vacio, ""},
        {"DV vacío", "8-274-125", "", EstadoDv::Vacio, ""},
        {"DV en blanco", "8-274-125", " \t", EstadoDv::Vacio, ""},
        {"ambos vacíos", "", "", EstadoDv::Vacio, ""},

        {"cédula", "8-274-125", "91", EstadoDv::Correcto, correcto},
        {"lectura natural", "2-221-78", "42", EstadoDv::Correcto, correcto},
        {"lectura jurídica", "2-221-78", "56", EstadoDv::Correcto, correcto},
        {"DV recortado", "E-8-110361", " 95 ", EstadoDv::Correcto, correcto},
        {"DV de un dígito", "8PI-1-80", "5", EstadoDv::Correcto, correcto},
        {"DV de un dígito recortado", "8-442-445", " 8 ", EstadoDv::Correcto, correcto},

        {"una lectura", "E-8-110361", "59", EstadoDv::NoCorresponde, calculado.arg("95")},
        {"sólo jurídica", "82-30-15216", "40", EstadoDv::NoCorresponde, calculado.arg("04")},
        {"tomo de 9 dígitos", "155720753-2-2022", "93", EstadoDv::NoCorresponde,
         calculado.arg("39")},
        {"cédula y registro antiguo", "2-221-78", "24", EstadoDv::NoCorresponde,
         calculado.arg("42 persona natural, 56 persona jurídica")},
        {"NT", "8-NT-1-123456", "67", EstadoDv::NoCorresponde,
         calculado.arg("76 persona natural, 52 persona jurídica")},
        {"un dígito no es el segundo", "8PI-1-80", "0", EstadoDv::NoCorresponde,
         calculado.arg("05")},
        {"DV de tres dígitos", "E-8-110361", "095", EstadoDv::NoCorresponde, calculado.arg("95")},
        {"DV con letra", "E-8-110361", "9A", EstadoDv::NoCorresponde, calculado.arg("95")},

        {"PE con tomo de 4", "PE-1234-12", "00", EstadoDv::NoVerificable, noVerificable},
        {"N con tomo de 4 y asiento de 6", "N-1234-123456", "00", EstadoDv::NoVerificable,
         noVerificable},
        // Read as an old registration it would be 36; as a cédula nobody knows.
        {"cédula con asiento de 6", "8-123-123456", "12", EstadoDv::NoVerificable, noVerificable},
        {"asiento jurídico de 7", "1102-85-1234567", "00", EstadoDv::NoVerificable, noVerificable},
        {"NT con folio de 4", "8-NT-1234-5", "00", EstadoDv::NoVerificable, noVerificable},
        {"E con tomo de 5", "E-12345-1", "00", EstadoDv::NoVerificable, noVerificable},
        {"provincia 14 con AV", "14AV-1-196", "00", EstadoDv::NoVerificable, noVerificable},
        {"letras desconocidas", "8-XY-1-2", "00", EstadoDv::NoVerificable, noVerificable},
        {"E tras provincia", "8E-1-11", "63", EstadoDv::NoVerificable, noVerificable},
        {"letras sin provincia", "-PE-1-19", "60", EstadoDv::NoVerificable, noVerificable},
        {"dos grupos", "8-274", "00", EstadoDv::NoVerificable, noVerificable},
        {"grupo vacío", "8--274-125", "91", EstadoDv::NoVerificable, noVerificable},
        {"primer grupo vacío", "-274-125", "00", EstadoDv::NoVerificable, noVerificable},
        {"sin guiones", "8274125", "00", EstadoDv::NoVerificable, noVerificable},
    };
    // Rows are named by case rather than by RUC, since the same RUC returns with different DVs.
    for (const Caso &caso : casos)
        QTest::newRow(caso.nombre) << QString::fromUtf8(caso.ruc) << QString::fromUtf8(caso.dv)
                                   << caso.estado << caso.texto;
}

void TestDigitoVerificador::verificaDv()
{
    QFETCH(QString, ruc);
    QFETCH(QString, dv);
    QFETCH(EstadoDv, estado);
    QFETCH(QString, texto);

    const VerificacionDv verificacion = ::verificaDv(ruc, dv);
    // A failed QCOMPARE leaves the slot, so with the text first it is the difference in wording
    // that gets reported.
    QCOMPARE(verificacion.texto, texto);
    QCOMPARE(verificacion.estado, estado);
}

// Nothing here needs widgets, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestDigitoVerificador)
#include "tst_digitoverificador.moc"
