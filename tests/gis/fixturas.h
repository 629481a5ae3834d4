#pragma once

// Small GIS files made for each test with GDAL, in a temporary folder removed afterwards.

#include "gis/gis.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fluxen::gis::prueba {

struct Campo {
    std::string nombre;
    OGRFieldType tipo = OFTString;
};

/// A feature: its geometry as WKT (empty: none) and its fields' values as text (empty: null).
struct Entidad {
    std::string wkt;
    std::vector<std::string> valores;
};

/// A layer to write: its name, CRS (0: none), geometry type, fields and features.
struct Capa {
    std::string nombre;
    int epsg = 0;
    OGRwkbGeometryType tipo = wkbLineString;
    std::vector<Campo> campos;
    std::vector<Entidad> entidades;
};

inline void registrar() {
    static const bool hecho = [] {
        GDALAllRegister();
        return true;
    }();
    (void)hecho;
}

/// Writes the layers into a new file with the driver ("ESRI Shapefile", "GeoJSON", "GPKG").
inline void escribir(const std::string& ruta, const char* driver, const std::vector<Capa>& capas) {
    registrar();
    GDALDriver* d = GetGDALDriverManager()->GetDriverByName(driver);
    ASSERT_NE(d, nullptr);
    GDALDataset* datos = d->Create(ruta.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    ASSERT_NE(datos, nullptr) << CPLGetLastErrorMsg();
    for (const Capa& c : capas) {
        OGRSpatialReference* srs = nullptr;
        if (c.epsg != 0) {
            srs = new OGRSpatialReference();
            ASSERT_EQ(srs->importFromEPSG(c.epsg), OGRERR_NONE);
            srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        }
        OGRLayer* capa = datos->CreateLayer(c.nombre.c_str(), srs, c.tipo, nullptr);
        if (srs != nullptr)
            srs->Release();
        ASSERT_NE(capa, nullptr) << CPLGetLastErrorMsg();
        for (const Campo& campo : c.campos) {
            OGRFieldDefn definicion(campo.nombre.c_str(), campo.tipo);
            ASSERT_EQ(capa->CreateField(&definicion), OGRERR_NONE);
        }
        for (const Entidad& e : c.entidades) {
            OGRFeature entidad(capa->GetLayerDefn());
            for (std::size_t i = 0; i < e.valores.size(); ++i) {
                if (e.valores[i].empty())
                    entidad.SetFieldNull(static_cast<int>(i));
                else
                    entidad.SetField(static_cast<int>(i), e.valores[i].c_str());
            }
            if (!e.wkt.empty()) {
                OGRGeometry* g = nullptr;
                ASSERT_EQ(
                    OGRGeometryFactory::createFromWkt(e.wkt.c_str(), nullptr, &g), OGRERR_NONE)
                    << e.wkt;
                entidad.SetGeometryDirectly(g);
            }
            ASSERT_EQ(capa->CreateFeature(&entidad), OGRERR_NONE) << CPLGetLastErrorMsg();
        }
    }
    GDALClose(datos);
}

/// A temporary folder for one test, removed with what it holds.
class Carpeta : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta_ = std::filesystem::temp_directory_path()
            / ("fluxen_gis_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(carpeta_);
        std::filesystem::create_directories(carpeta_);
    }
    void TearDown() override { std::filesystem::remove_all(carpeta_); }

    std::string ruta(const std::string& nombre) const { return (carpeta_ / nombre).string(); }

private:
    std::filesystem::path carpeta_;
};

/// x, y of a point transformed by OGR between two EPSG codes (x = easting/longitude).
inline Punto transformar(int desde, int hacia, Punto p) {
    OGRSpatialReference a;
    OGRSpatialReference b;
    a.importFromEPSG(desde);
    b.importFromEPSG(hacia);
    a.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    b.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> t(OGRCreateCoordinateTransformation(&a, &b));
    EXPECT_TRUE(t && t->Transform(1, &p.x, &p.y));
    return p;
}

} // namespace fluxen::gis::prueba
