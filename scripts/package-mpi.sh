#!/usr/bin/env bash
# Builds the MPI program and its Debian package of its own beside the program's:
# build-mpi/erreichbarkeitsanalyse-mpi_<version>_<arch>.deb. The program's package is
# scripts/package.sh's and does not change.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-mpi -DEA_MPI=ON -DEA_BUILD_TESTS=OFF -DEA_BUILD_BENCH=OFF >/dev/null
cmake --build build-mpi -j"$(nproc)" --target erreichbarkeitsanalyse-mpi
# Only the component "mpi", under a name, summary and description of its own; mpirun comes
# with openmpi-bin, which Slurm's srun does not need.
(cd build-mpi && cpack -G DEB \
    -D CPACK_INSTALL_CMAKE_PROJECTS="$PWD;erreichbarkeitsanalyse;mpi;/" \
    -D CPACK_PACKAGE_NAME=erreichbarkeitsanalyse-mpi \
    -D CPACK_DEBIAN_PACKAGE_NAME=erreichbarkeitsanalyse-mpi \
    -D CPACK_PACKAGE_DESCRIPTION_SUMMARY="Erreichbarkeitsanalyse als MPI-Auftrag über viele Rechner" \
    -D CPACK_DEBIAN_PACKAGE_DESCRIPTION="Die Analyse einer Netzdatei wie mit erreichbarkeitsanalyse --analyse,
verteilt über die Ränge eines MPI-Auftrags (mpirun oder srun): ein Rang
liest das Netz und schreibt die Tabelle, alle suchen." \
    -D CPACK_DEBIAN_PACKAGE_RECOMMENDS=openmpi-bin \
    -D CPACK_DEBIAN_PACKAGE_SECTION=science)
ls build-mpi/erreichbarkeitsanalyse-mpi_*.deb
