// The virtual printer reading any settings and any fiscal memory: the input up to its first
// zero byte is korvfi32.ini, the rest memoria.txt (a new printer when there is no zero byte).
// A memory that starts with one more zero byte gets its checksum line from here, so that the
// fuzzer reaches the parser behind the checksum too.
// Every call must answer a code it documents, fill its buffer exactly or leave it alone, and
// write nothing but its own files.
#include "korvfi32/korvfi32.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char centinela = '#';

fs::path raiz;

fs::path carpetaConfig()
{
    return raiz / "config" / "korvfi32";
}

fs::path carpetaEstado()
{
    return raiz / "state" / "korvfi32";
}

void exige(bool condicion)
{
    if (!condicion)
        __builtin_trap();
}

// In RAM where there is some: every save is synced to disk.
fs::path base()
{
    return access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
}

void escribe(const fs::path &ruta, std::string_view bytes)
{
    std::ofstream(ruta, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string lee(const fs::path &ruta)
{
    std::ifstream archivo(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>()};
}

// CRC-32 of the zip format, as memoria.txt's last line carries it.
std::uint32_t crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

std::string sellada(std::string_view cuerpo)
{
    char linea[32];
    std::snprintf(linea, sizeof linea, "crc32=%08x\n", unsigned(crc32(cuerpo)));
    return std::string(cuerpo) + linea;
}

std::string memoriaDe(std::string_view parte)
{
    if (!parte.empty() && parte.front() == '\0')
        return sellada(parte.substr(1));
    return std::string(parte);
}

void preparaCarpetas(std::string_view ini, const std::string *memoria)
{
    fs::remove_all(raiz);
    fs::create_directories(carpetaConfig());
    fs::create_directories(carpetaEstado());
    escribe(carpetaConfig() / "korvfi32.ini", ini);
    if (memoria)
        escribe(carpetaEstado() / "memoria.txt", *memoria);
}

// Every whole number written in the ini: a function told to return one of them may.
std::set<int> codigosForzables(std::string_view ini)
{
    std::set<int> codigos;
    const std::string texto(ini);
    for (const char *inicio = texto.c_str(); *inicio != '\0';) {
        char *fin = nullptr;
        const long numero = std::strtol(inicio, &fin, 10);
        if (fin == inicio) {
            ++inicio;
            continue;
        }
        if (numero >= INT_MIN && numero <= INT_MAX)
            codigos.insert(int(numero));
        inicio = fin;
    }
    return codigos;
}

void compruebaCodigo(int codigo, std::initializer_list<int> propios, const std::set<int> &forzables)
{
    const std::set<int> comunes = {1, 0, -1, -2, -4, -5, -6};
    exige(comunes.count(codigo) || std::count(propios.begin(), propios.end(), codigo) ||
          forzables.count(codigo));
}

// A buffer of capacity + 1 bytes on the heap, so a write past it is caught.
std::vector<char> buffer(std::size_t capacidad)
{
    return std::vector<char>(capacidad + 1, centinela);
}

// Answered (a forced 1 too, which is the normal answer): padded to the capacity and ended right
// there. Refused: untouched.
void compruebaBuffer(const std::vector<char> &bytes, int codigo)
{
    const std::size_t capacidad = bytes.size() - 1;
    if (codigo == 1) {
        exige(bytes[capacidad] == '\0');
        exige(std::strlen(bytes.data()) == capacidad);
    } else {
        exige(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == centinela; }));
    }
}

void leeRespuestas(const std::set<int> &forzables)
{
    auto cgc = buffer(KORVFI32_CGC_CAPACITY);
    auto ie = buffer(KORVFI32_IE_CAPACITY);
    const int identidad = Korvelan_FI_CGC_IE(cgc.data(), ie.data());
    compruebaCodigo(identidad, {}, forzables);
    compruebaBuffer(cgc, identidad);
    compruebaBuffer(ie, identidad);

    auto serie = buffer(KORVFI32_SERIAL_CAPACITY);
    const int codigoSerie = Korvelan_FI_NumeroSerieMFD(serie.data());
    compruebaCodigo(codigoSerie, {}, forzables);
    compruebaBuffer(serie, codigoSerie);

    auto cliche = buffer(KORVFI32_HEADER_CAPACITY);
    const int codigoCliche = Korvelan_FI_ClichePropietario(cliche.data());
    compruebaCodigo(codigoCliche, {}, forzables);
    compruebaBuffer(cliche, codigoCliche);
}

void programa(const std::set<int> &forzables)
{
    compruebaCodigo(Korvelan_FI_ProgramaAlicuota("0700", 0), {-8}, forzables);
    compruebaCodigo(Korvelan_FI_RUCDV("155-1-2024", "45", "CLAVE"), {-26, -8}, forzables);
    compruebaCodigo(Korvelan_FI_LecturaX(), {-8}, forzables);
}

void compruebaSoloSusArchivos()
{
    const std::set<fs::path> permitidos = {
        "config",
        "config/korvfi32",
        "config/korvfi32/korvfi32.ini",
        "state",
        "state/korvfi32",
        "state/korvfi32/memoria.txt",
        "state/korvfi32/memoria.txt.tmp",
        "state/korvfi32/papel.txt",
    };
    for (const fs::directory_entry &entrada : fs::recursive_directory_iterator(raiz))
        exige(permitidos.count(entrada.path().lexically_relative(raiz)) == 1);
}

void borraRaiz()
{
    fs::remove_all(raiz);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::string plantilla = (base() / "fuzz-korvfi32-XXXXXX").string();
    exige(mkdtemp(plantilla.data()) != nullptr);
    raiz = plantilla;
    setenv("XDG_CONFIG_HOME", (raiz / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (raiz / "state").c_str(), 1);
    std::atexit(borraRaiz);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t tamano)
{
    const std::string_view entrada(reinterpret_cast<const char *>(datos), tamano);
    const std::size_t cero = entrada.find('\0');
    const std::string_view ini = entrada.substr(0, cero);
    // A wait asked for in the ini makes every call sleep, up to a minute each: the fuzzer would
    // take that for a hang. Its value is read as a forced code is, which is fuzzed.
    if (ini.find("espera") != std::string_view::npos)
        return -1;
    const std::string memoria =
        cero == std::string_view::npos ? std::string() : memoriaDe(entrada.substr(cero + 1));
    preparaCarpetas(ini, cero == std::string_view::npos ? nullptr : &memoria);

    const std::set<int> forzables = codigosForzables(ini);
    leeRespuestas(forzables);
    programa(forzables);

    exige(lee(carpetaConfig() / "korvfi32.ini") == ini);
    compruebaSoloSusArchivos();
    return 0;
}
