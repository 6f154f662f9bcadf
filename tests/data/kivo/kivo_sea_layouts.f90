! Expected KIVO seaway files, written with gfortran's own edit descriptors from the record
! layouts (count I3, texts, block code I5, component lines 4G13.5 ...), L = 100, g = 9.81.
! Build and run:  gfortran -o /tmp/kivo_sea kivo_sea_layouts.f90 && (cd tests/data/kivo && /tmp/kivo_sea)
program kivo_sea_layouts
  implicit none
  real :: L, g, T, d
  real :: fr(3), ph(3), am(3), hd(3), q(6), wp(14)
  integer :: i
  L = 100.0
  g = 9.81
  T = sqrt(L / g)
  d = 57.295776
  fr = (/ 0.5, 0.75, 1.25 /)
  ph = (/ 0.1, 2.0, -1.5 /)
  am = (/ 0.01, 0.002, 0.0005 /)
  hd = (/ 0.0, 0.5, 3.0 /)
  q = (/ 0.04, 2.5, 3.3, 0.0, 0.0, 0.0 /)

  ! Bretschneider components with a second band of kind 8.
  open(10, file='bretschneider_band8.sea', status='replace')
  write(10, '(i3)') 7
  write(10, '(2a)') 'Seaway file from ', 'case.out'
  write(10, '(2a)') 'Wave components computed from a ', 'Bretschneider two-parameter spectrum'
  write(10, '(a,g13.5,a,g13.5)') 'with significant wave height=', 0.03 * L, ' and modal period=', 1.2 * T
  write(10, '(2a)') 'plus wave components computed from a ', 'JONSWAP three-parameter spectrum'
  write(10, '(a,g13.5,a,g13.5)') 'with significant wave height=', q(1) * L, ' and modal period=', q(2) * T
  write(10, '(a,g13.5)') 'and peakedness parameter=', q(3)
  write(10, '(a)') '  Frequency    Phase (deg)  Amplitude     Heading (deg)'
  write(10, '(i5)') 3
  do i = 1, 3
    write(10, '(4g13.5)') fr(i) / T, ph(i) * d, am(i) * L, hd(i) * d
  end do
  close(10)

  ! Regular Stokes wave of order 5.
  open(10, file='stokes.sea', status='replace')
  write(10, '(i3)') 4
  write(10, '(2a)') 'Seaway file from ', 'case.out'
  write(10, '(a,i3)') 'Regular stokes wave of order', 5
  write(10, '(a)') ' NOTE: frequency is nominal (input) frequency'
  write(10, '(a)') '    Frequency      Phase (deg)    Amplitude     Heading (deg)'
  write(10, '(i5)') -1
  write(10, '(i5)') 5
  write(10, '(4g13.5)') fr(2) / T, ph(2) * d, am(2) * L, hd(2) * d
  close(10)

  ! Kind 5: two modes, heading 0.5 rad.
  wp = 0.0
  wp(1) = 2.0
  wp(2) = 0.5
  wp(3:5) = (/ 0.01, 0.3, 0.8 /)
  wp(6:8) = (/ 0.004, -1.2, 1.1 /)
  open(10, file='stokes2.sea', status='replace')
  write(10, '(i3)') 2
  write(10, '(2a)') 'Seaway file from ', 'case.out'
  write(10, '(a)') 'Long-crested 2nd order Stokes wave'
  write(10, '(i5)') -3
  write(10, '(i5)') 2
  write(10, '(g13.5)') wp(2) * d
  write(10, '(3g13.5)') wp(3) * L, wp(4), wp(5) / T
  write(10, '(3g13.5)') wp(6) * L, wp(7), wp(8) / T
  close(10)

  ! Kind 4: 1 x 2 modes KX KY AMP PHASE FREQ HEAD.
  wp = 0.0
  wp(1:2) = (/ 1.0, 2.0 /)
  wp(3:8) = (/ 0.25, 0.0, 0.01, 0.4, 0.5, 0.0 /)
  wp(9:14) = (/ 0.3, 0.1, 0.002, -0.7, 0.55, 0.3 /)
  open(10, file='mit.sea', status='replace')
  write(10, '(i3)') 2
  write(10, '(2a)') 'Seaway file from ', 'case.out'
  write(10, '(a)') 'Linear wave (old MIT recon format)'
  write(10, '(i5)') -2
  write(10, '(2i5)') 1, 2
  write(10, '(6g13.5)') wp(3) / L, wp(4) / L, wp(5) * L, wp(6), wp(7) / T, wp(8)
  write(10, '(6g13.5)') wp(9) / L, wp(10) / L, wp(11) * L, wp(12), wp(13) / T, wp(14)
  close(10)
end program kivo_sea_layouts
