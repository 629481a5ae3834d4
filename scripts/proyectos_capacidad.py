#!/usr/bin/env python3
"""Writes the full-capacity projects that bench/README.md times as whole `fluxen-cli run`
processes, one per model and schedule: 500 periods (Bombeo{i}valor = 100 + 50*(i mod 7)
m3/day), 1000 days in 500 steps, T = 1000 m2/day, S = 0,1, d = 100 m. The schedule on the step
grid ends period i at day 2*i ("malla"); off the grid, at day 1.9937*i ("fuera").

    python3 scripts/proyectos_capacidad.py FOLDER
"""
import os
import sys

MODELOS = {
    "hunt": "Solucion=Hunt\r\nConductancia=1\r\n",
    "hunt2003": "Solucion=Hunt2003\r\nConductancia=1\r\nConductividadAcuitardo=0,01\r\n"
                "EspesorAcuitardo=5\r\nPorosidadAcuitardo=0,2\r\n",
    "wardlough": "Solucion=WardLough\r\nConductancia=1\r\nTransmisividadSuperior=250\r\n"
                 "CoeficienteSuperior=0,2\r\nGoteo=0,003\r\n",
}
PASOS = {"malla": 2.0, "fuera": 1.9937}


def proyecto(modelo, paso):
    lineas = ["[Cabecera]", "Tipo=FLUXEN", "[Datos]", "Transmisividad=1000", "Coeficiente=0,1",
              "Distancia=100", "Tiempo=1000", "Numero=500", "Fichero=informe.txt",
              "Bombeos=500"]
    for i in range(1, 501):
        lineas.append("Bombeo%dvalor=%d" % (i, 100 + 50 * (i % 7)))
        lineas.append("Bombeo%dinstante=%s" % (i, repr(round(paso * i, 10)).replace(".", ",")))
    return "\r\n".join(lineas) + "\r\n[Modelo]\r\n" + MODELOS[modelo]


def main():
    carpeta = sys.argv[1]
    os.makedirs(carpeta, exist_ok=True)
    for modelo in MODELOS:
        for nombre, paso in PASOS.items():
            with open(os.path.join(carpeta, "%s_%s.ini" % (modelo, nombre)), "w",
                      newline="") as f:
                f.write(proyecto(modelo, paso))


if __name__ == "__main__":
    main()
